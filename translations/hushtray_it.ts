<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Written by %1</source>
        <translation>Scritto da %1</translation>
    </message>
    <message>
        <source>Copyright © 2026 %1</source>
        <translation>Copyright © 2026 %1</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>These items stay hidden, and recorded for the next &quot;Restore Desktop&quot;:</source>
        <translation>Questi elementi restano nascosti e registrati per il prossimo &quot;Ripristina Scrivania&quot;:</translation>
    </message>
    <message>
        <source>Desktop hidden while you share your screen</source>
        <translation>Scrivania nascosta mentre condividi lo schermo</translation>
    </message>
    <message>
        <source>Hushtray hid 1 Desktop item because the screen is being shared. It comes back when sharing ends.</source>
        <translation>Hushtray ha nascosto 1 elemento della Scrivania perché lo schermo è condiviso. Tornerà visibile al termine della condivisione.</translation>
    </message>
    <message numerus="yes">
        <source>Hushtray hid %n Desktop items because the screen is being shared. They come back when sharing ends.</source>
        <translation>
            <numerusform>Hushtray ha nascosto %n elemento della Scrivania perché lo schermo è condiviso. Tornerà visibile al termine della condivisione.</numerusform>
            <numerusform>Hushtray ha nascosto %n elementi della Scrivania perché lo schermo è condiviso. Torneranno visibili al termine della condivisione.</numerusform>
        </translation>
    </message>
    <message>
        <source>This desktop has no system tray, so Hushtray shows its panel as a window. Closing the panel quits Hushtray.</source>
        <translation>Questo desktop non ha un&apos;area di notifica, perciò Hushtray mostra il suo pannello come finestra. Chiudendo il pannello si esce da Hushtray.</translation>
    </message>
    <message>
        <source>Hide or restore the Desktop</source>
        <translation>Nascondi o ripristina la Scrivania</translation>
    </message>
    <message>
        <source>Desktop hidden</source>
        <translation>Scrivania nascosta</translation>
    </message>
    <message>
        <source>Desktop restored</source>
        <translation>Scrivania ripristinata</translation>
    </message>
    <message>
        <source>Hushtray: the Desktop is hidden by the keyboard shortcut</source>
        <translation>Hushtray: la Scrivania è nascosta dalla scorciatoia da tastiera</translation>
    </message>
    <message>
        <source>Hushtray hid 1 Desktop item. The shortcut brings it back.</source>
        <translation>Hushtray ha nascosto 1 elemento della Scrivania. La scorciatoia lo fa tornare.</translation>
    </message>
    <message numerus="yes">
        <source>Hushtray hid %n Desktop items. The shortcut brings them back.</source>
        <translation>
            <numerusform>Hushtray ha nascosto %n elemento della Scrivania. La scorciatoia lo fa tornare.</numerusform>
            <numerusform>Hushtray ha nascosto %n elementi della Scrivania. La scorciatoia li fa tornare.</numerusform>
        </translation>
    </message>
    <message>
        <source>Hushtray showed 1 Desktop item again.</source>
        <translation>Hushtray ha mostrato di nuovo 1 elemento della Scrivania.</translation>
    </message>
    <message numerus="yes">
        <source>Hushtray showed %n Desktop items again.</source>
        <translation>
            <numerusform>Hushtray ha mostrato di nuovo %n elemento della Scrivania.</numerusform>
            <numerusform>Hushtray ha mostrato di nuovo %n elementi della Scrivania.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppcastParser</name>
    <message>
        <source>the document is not an RSS feed</source>
        <translation>il documento non è un feed RSS</translation>
    </message>
    <message>
        <source>the feed has no channel</source>
        <translation>il feed non ha alcun canale</translation>
    </message>
</context>
<context>
    <name>AutostartEntry</name>
    <message>
        <source>Could not create the folder &quot;%1&quot;: %2.</source>
        <translation>Impossibile creare la cartella &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <translation>Impossibile scrivere &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Could not remove &quot;%1&quot;: %2.</source>
        <translation>Impossibile rimuovere &quot;%1&quot;: %2.</translation>
    </message>
</context>
<context>
    <name>BoundedFetch</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>The request for %1 was redirected to an address that is not https (&quot;%2&quot;), so it was not followed.</source>
        <translation>La richiesta per %1 è stata reindirizzata a un indirizzo non https (&quot;%2&quot;), perciò il reindirizzamento non è stato seguito.</translation>
    </message>
    <message>
        <source>the file</source>
        <extracomment>Fills the %1 of the fetch&apos;s messages.</extracomment>
        <translation>il file</translation>
    </message>
    <message>
        <source>The server did not answer in time while sending %1.</source>
        <translation>Il server non ha risposto in tempo durante l&apos;invio di: %1.</translation>
    </message>
    <message>
        <source>Loading %1 took too long: it did not arrive within %2 seconds.</source>
        <translation>Il caricamento ha richiesto troppo tempo (%1): non è arrivato entro %2 secondi.</translation>
    </message>
    <message>
        <source>The server sent the request for %1 through too many redirects (more than %2).</source>
        <translation>Il server ha inoltrato la richiesta per %1 attraverso troppi reindirizzamenti (più di %2).</translation>
    </message>
    <message>
        <source>the server marked it as compressed with &quot;%1&quot;, but it is not valid data of that kind</source>
        <translation>il server lo ha indicato come compresso con &quot;%1&quot;, ma non contiene dati validi di quel tipo</translation>
    </message>
    <message>
        <source>%1 could not be decompressed: %2.</source>
        <translation>%1: decompressione non riuscita: %2.</translation>
    </message>
    <message>
        <source>%1 is too large (over %2).</source>
        <translation>%1: dimensione eccessiva (oltre %2).</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>%1: salvataggio non riuscito: %2</translation>
    </message>
    <message>
        <source>The server could not deliver %1 (HTTP %2).</source>
        <translation>Il server non ha potuto consegnare %1 (HTTP %2).</translation>
    </message>
    <message>
        <source>The update server could not be reached for %1: %2</source>
        <translation>Impossibile raggiungere il server degli aggiornamenti per %1: %2</translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Hides and shows the items on your Desktop from the system tray.
Without options, puts its eye in the tray; its context menu has &quot;Check for
updates&quot;, &quot;Start at login&quot;, &quot;Open Hushtray&quot; and &quot;Quit Hushtray&quot;.
Qt&apos;s own options (-platform NAME, -display DISPLAY, ...) are accepted too.
hushctl does the same from the command line.</source>
        <translation>Nasconde e mostra gli elementi della Scrivania dall&apos;area di notifica.
Senza opzioni, mette il suo occhio nell&apos;area di notifica; il suo menu contestuale
contiene &quot;Cerca aggiornamenti&quot;, &quot;Avvia all&apos;accesso&quot;, &quot;Apri Hushtray&quot; ed
&quot;Esci da Hushtray&quot;.
Sono accettate anche le opzioni di Qt (-platform NOME, -display DISPLAY, ...).
hushctl fa lo stesso dalla riga di comando.</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;.</source>
        <translation>argomento inatteso &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos;.
</source>
        <translation>%1: %2
Provare &apos;%1 --help&apos;.
</translation>
    </message>
</context>
<context>
    <name>DesktopFolder</name>
    <message>
        <source>The Desktop folder has no path.</source>
        <translation>La cartella Scrivania non ha un percorso.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; does not exist.</source>
        <translation>La cartella Scrivania &quot;%1&quot; non esiste.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; is not a folder.</source>
        <translation>La cartella Scrivania &quot;%1&quot; non è una cartella.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; cannot be read: %2</source>
        <translation>Impossibile leggere la cartella Scrivania &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Hushtray never hides the items of your home folder; make a Desktop folder (such as ~/Desktop) or set XDG_DESKTOP_DIR in ~/.config/user-dirs.dirs.</source>
        <translation>Hushtray non nasconde mai gli elementi della cartella Home; crea una cartella Scrivania (ad esempio ~/Desktop) o imposta XDG_DESKTOP_DIR in ~/.config/user-dirs.dirs.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; is your home folder.</source>
        <translation>La cartella Scrivania &quot;%1&quot; è la tua cartella Home.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; holds your home folder &quot;%2&quot;.</source>
        <translation>La cartella Scrivania &quot;%1&quot; contiene la tua cartella Home &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>FeedUpdater</name>
    <message>
        <source>Looking for a newer version of %1…</source>
        <translation>Ricerca di una versione più recente di %1…</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>La ricerca di aggiornamenti non è riuscita.</translation>
    </message>
    <message>
        <source>the update feed</source>
        <extracomment>Fills the %1 of the download&apos;s messages (&quot;The server could not deliver %1&quot;).</extracomment>
        <translation>il feed degli aggiornamenti</translation>
    </message>
    <message>
        <source>The update feed is malformed: %1</source>
        <translation>Il feed degli aggiornamenti non è valido: %1</translation>
    </message>
    <message>
        <source>%1 %2 is the newest version available.</source>
        <translation>%1 %2 è la versione più recente disponibile.</translation>
    </message>
    <message>
        <source>%1 %2 is available; you have %3. Would you like to download it?</source>
        <translation>È disponibile %1 %2; hai la versione %3. Vuoi scaricarla?</translation>
    </message>
    <message>
        <source>A new version of %1 is available.</source>
        <translation>È disponibile una nuova versione di %1.</translation>
    </message>
    <message>
        <source>No release notes were given for this version.</source>
        <translation>Per questa versione non sono presenti note di rilascio.</translation>
    </message>
    <message>
        <source>The release notes were not loaded. %1</source>
        <translation>Le note di rilascio non sono state caricate. %1</translation>
    </message>
    <message>
        <source>Loading the release notes…</source>
        <translation>Caricamento delle note di rilascio…</translation>
    </message>
    <message>
        <source>the release notes</source>
        <extracomment>Fills the %1 of the download&apos;s messages (&quot;The server could not deliver %1&quot;).</extracomment>
        <translation>le note di rilascio</translation>
    </message>
    <message>
        <source>The release notes could not be loaded. %1</source>
        <translation>Impossibile caricare le note di rilascio. %1</translation>
    </message>
    <message>
        <source>The update was not downloaded.</source>
        <translation>L&apos;aggiornamento non è stato scaricato.</translation>
    </message>
    <message>
        <source>No valid key for checking update signatures is set up, so downloads cannot be trusted.</source>
        <translation>Non è configurata alcuna chiave valida per verificare le firme degli aggiornamenti, perciò i download non sono affidabili.</translation>
    </message>
    <message>
        <source>The update feed names no file for this version.</source>
        <translation>Il feed degli aggiornamenti non indica alcun file per questa versione.</translation>
    </message>
    <message>
        <source>The update feed gives no usable size for the file, so the download could not be checked.</source>
        <translation>Il feed degli aggiornamenti non indica una dimensione utilizzabile per il file, perciò non è stato possibile verificare il download.</translation>
    </message>
    <message>
        <source>The update feed gives no signature for the file, so the download could not be checked.</source>
        <translation>Il feed degli aggiornamenti non indica una firma per il file, perciò non è stato possibile verificare il download.</translation>
    </message>
    <message>
        <source>There is no Downloads folder to save the update in.</source>
        <translation>Non c&apos;è una cartella Scaricati in cui salvare l&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>The update could not be saved in %1: %2</source>
        <translation>Impossibile salvare l&apos;aggiornamento in %1: %2</translation>
    </message>
    <message>
        <source>Downloading %1 %2…</source>
        <translation>Download di %1 %2…</translation>
    </message>
    <message>
        <source>the update</source>
        <extracomment>Fills the %1 of the download&apos;s messages (&quot;The server could not deliver %1&quot;).</extracomment>
        <translation>l&apos;aggiornamento</translation>
    </message>
    <message>
        <source>no free file name was found</source>
        <translation>non è stato trovato alcun nome di file libero</translation>
    </message>
    <message>
        <source>The download was refused.</source>
        <translation>Il download è stato rifiutato.</translation>
    </message>
    <message>
        <source>%1 The downloaded file was deleted.</source>
        <translation>%1 Il file scaricato è stato eliminato.</translation>
    </message>
    <message>
        <source>The file is longer than the update feed states (%1 bytes).</source>
        <translation>Il file è più lungo di quanto indicato dal feed degli aggiornamenti (%1 byte).</translation>
    </message>
    <message>
        <source>The download was too slow and was stopped: %1 of %2 bytes arrived in %3 seconds. Try again later.</source>
        <translation>Il download era troppo lento ed è stato interrotto: sono arrivati %1 di %2 byte in %3 secondi. Riprova più tardi.</translation>
    </message>
    <message>
        <source>The file has the wrong length: %1 bytes where the update feed states %2.</source>
        <translation>Il file ha una lunghezza errata: %1 byte, mentre il feed degli aggiornamenti ne indica %2.</translation>
    </message>
    <message>
        <source>The update feed&apos;s signature for the file is malformed.</source>
        <translation>La firma del file nel feed degli aggiornamenti non è valida.</translation>
    </message>
    <message>
        <source>The key for checking update signatures is malformed.</source>
        <translation>La chiave per verificare le firme degli aggiornamenti non è valida.</translation>
    </message>
    <message>
        <source>The downloaded file could not be read back.</source>
        <translation>Impossibile rileggere il file scaricato.</translation>
    </message>
    <message>
        <source>The file&apos;s signature does not match the update feed: it may have been damaged or altered.</source>
        <translation>La firma del file non corrisponde al feed degli aggiornamenti: il file potrebbe essere danneggiato o alterato.</translation>
    </message>
    <message>
        <source>The update was not saved.</source>
        <translation>L&apos;aggiornamento non è stato salvato.</translation>
    </message>
    <message>
        <source>No free file name for the update was found in %1.</source>
        <translation>Non è stato trovato alcun nome di file libero per l&apos;aggiornamento in %1.</translation>
    </message>
    <message>
        <source>%1 %2 was saved as &quot;%3&quot; in %4 and its signature was checked. Open it from there to install it.</source>
        <translation>%1 %2 è stato salvato come &quot;%3&quot; in %4 e la sua firma è stata verificata. Aprilo da lì per installarlo.</translation>
    </message>
    <message>
        <source>The download was cancelled and its file deleted.</source>
        <translation>Il download è stato annullato e il suo file eliminato.</translation>
    </message>
    <message>
        <source>The update check was cancelled.</source>
        <translation>La ricerca di aggiornamenti è stata annullata.</translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>This session has no key grab for the program.</source>
        <translation>Questa sessione non permette al programma di prendere tasti.</translation>
    </message>
    <message>
        <source>The desktop did not open a shortcut session.</source>
        <translation>L&apos;ambiente desktop non ha aperto una sessione per le scorciatoie.</translation>
    </message>
    <message>
        <source>The desktop did not bind the shortcut.</source>
        <translation>L&apos;ambiente desktop non ha assegnato la scorciatoia.</translation>
    </message>
    <message>
        <source>The desktop&apos;s portal refused %1: %2</source>
        <extracomment>%1 is the portal&apos;s method, %2 the error the portal gave.</extracomment>
        <translation>Il portale dell&apos;ambiente desktop ha rifiutato %1: %2</translation>
    </message>
    <message>
        <source>Another program already uses %1 as a shortcut.</source>
        <extracomment>%1 is a key combination such as Ctrl+Alt+H.</extracomment>
        <translation>Un altro programma usa già %1 come scorciatoia.</translation>
    </message>
    <message>
        <source>%1 cannot be used as a shortcut: it needs Ctrl, Alt or Super and one other key that this keyboard has.</source>
        <extracomment>%1 is a key combination such as Ctrl+Alt+H.</extracomment>
        <translation>%1 non può essere usata come scorciatoia: servono Ctrl, Alt o Super e un altro tasto che questa tastiera abbia.</translation>
    </message>
    <message>
        <source>The desktop&apos;s portal did not open a shortcut session in time.</source>
        <translation>Il portale dell&apos;ambiente desktop non ha aperto in tempo una sessione per le scorciatoie.</translation>
    </message>
</context>
<context>
    <name>HiddenMenuBar</name>
    <message>
        <source>Archive</source>
        <extracomment>The first menu of the menu bar, the one called &quot;File&quot; elsewhere.</extracomment>
        <translation>Archivio</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Taglia</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Removes the selection without copying it (the Edit menu&apos;s &quot;Clear&quot;).</extracomment>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
</context>
<context>
    <name>HidingNotice</name>
    <message>
        <source>Desktop shows hidden files: hiding has no effect</source>
        <translation>La Scrivania mostra i file nascosti: nascondere non ha effetto</translation>
    </message>
    <message>
        <source>Hide the items all the same? Hushtray will not ask again for this folder.</source>
        <translation>Nascondere comunque gli elementi? Hushtray non lo chiederà più per questa cartella.</translation>
    </message>
</context>
<context>
    <name>ItemRowAccessible</name>
    <message>
        <source>shown</source>
        <extracomment>What a screen reader says of a Desktop item the Desktop shows.</extracomment>
        <translation>visibile</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>nascosto</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Desktop items</source>
        <translation>Elementi della Scrivania</translation>
    </message>
    <message>
        <source>Hide all</source>
        <translation>Nascondi tutto</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Mostra tutto</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message numerus="yes">
        <source>
… and %n more.</source>
        <translation>
            <numerusform>
… e %n altro.</numerusform>
            <numerusform>
… e altri %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>These items were left as they were:</source>
        <translation>Questi elementi sono rimasti come erano:</translation>
    </message>
    <message>
        <source>Hiding %1 of %2…</source>
        <translation>Nascondo %1 di %2…</translation>
    </message>
    <message>
        <source>Showing %1 of %2…</source>
        <translation>Mostro %1 di %2…</translation>
    </message>
    <message>
        <source>Reading the Desktop…</source>
        <translation>Lettura della Scrivania…</translation>
    </message>
</context>
<context>
    <name>RuntimeFolder</name>
    <message>
        <source>user %1 (uid %2)</source>
        <translation>utente %1 (uid %2)</translation>
    </message>
    <message>
        <source>uid %1</source>
        <translation>uid %1</translation>
    </message>
    <message>
        <source>is not an absolute path</source>
        <translation>non è un percorso assoluto</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>non esiste</translation>
    </message>
    <message>
        <source>cannot be looked at (%1)</source>
        <translation>non può essere esaminato (%1)</translation>
    </message>
    <message>
        <source>is a symbolic link</source>
        <translation>è un collegamento simbolico</translation>
    </message>
    <message>
        <source>is not a folder</source>
        <translation>non è una cartella</translation>
    </message>
    <message>
        <source>belongs to %1</source>
        <translation>appartiene a %1</translation>
    </message>
    <message>
        <source>is open to other users (mode %1)</source>
        <translation>è aperto ad altri utenti (modo %1)</translation>
    </message>
    <message>
        <source>cannot be made (%1: %2)</source>
        <translation>non può essere creato (%1: %2)</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR (%1) %2 and was not used</source>
        <translation>XDG_RUNTIME_DIR (%1) %2 e non è stato usato</translation>
    </message>
    <message>
        <source>the lock and the socket are kept in %1</source>
        <translation>il lock e il socket sono tenuti in %1</translation>
    </message>
    <message>
        <source>%1 %2 and was not used</source>
        <translation>%1 %2 e non è stato usato</translation>
    </message>
</context>
<context>
    <name>ScreenShareWatcher</name>
    <message>
        <source>PipeWire cannot be reached: XDG_RUNTIME_DIR is not set.</source>
        <translation>Impossibile raggiungere PipeWire: XDG_RUNTIME_DIR non è impostata.</translation>
    </message>
    <message>
        <source>PipeWire is not running (there is no socket &quot;%1&quot;).</source>
        <translation>PipeWire non è in esecuzione (non esiste il socket &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>PipeWire is not running (nothing answers at &quot;%1&quot;).</source>
        <translation>PipeWire non è in esecuzione (nessuno risponde su &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>PipeWire cannot be reached at &quot;%1&quot; (%2).</source>
        <translation>Impossibile raggiungere PipeWire su &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Not watching yet.</source>
        <translation>Controllo non ancora avviato.</translation>
    </message>
    <message>
        <source>PipeWire&apos;s event loop cannot be made.</source>
        <translation>Impossibile creare il ciclo di eventi di PipeWire.</translation>
    </message>
    <message>
        <source>PipeWire&apos;s client modules are missing (Debian package libpipewire-0.3-modules).</source>
        <translation>Mancano i moduli client di PipeWire (pacchetto Debian libpipewire-0.3-modules).</translation>
    </message>
    <message>
        <source>PipeWire&apos;s client library cannot be set up.</source>
        <translation>Impossibile configurare la libreria client di PipeWire.</translation>
    </message>
    <message>
        <source>PipeWire went away; watching resumes when it is back.</source>
        <translation>PipeWire non è più disponibile; il controllo riprende quando torna.</translation>
    </message>
</context>
<context>
    <name>ShortcutDialog</name>
    <message>
        <source>Keyboard shortcut</source>
        <translation>Scorciatoia da tastiera</translation>
    </message>
    <message>
        <source>One key combination hides everything on the Desktop, and pressing it again brings back exactly what it hid, as &quot;hushctl toggle&quot; does.</source>
        <translation>Una combinazione di tasti nasconde tutto sulla Scrivania, e premuta di nuovo riporta esattamente ciò che ha nascosto, come fa «hushctl toggle».</translation>
    </message>
    <message>
        <source>Shortcut:</source>
        <translation>Scorciatoia:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Click the field and press the keys, such as Ctrl+Alt+H.</source>
        <translation>Fai clic nel campo e premi i tasti, per esempio Ctrl+Alt+H.</translation>
    </message>
    <message>
        <source>%1 The shortcut stays %2.</source>
        <extracomment>%1 says why the keys cannot be used, %2 is the shortcut kept.</extracomment>
        <translation>%1 La scorciatoia resta %2.</translation>
    </message>
    <message>
        <source>No shortcut: the keys are free for other programs again.</source>
        <translation>Nessuna scorciatoia: i tasti sono di nuovo liberi per altri programmi.</translation>
    </message>
    <message>
        <source>%1 now hides and restores the Desktop.</source>
        <translation>%1 ora nasconde e ripristina la Scrivania.</translation>
    </message>
    <message>
        <source>The desktop keeps this shortcut and asks for the keys in a window of its own; its keyboard settings can change them.</source>
        <translation>L&apos;ambiente desktop conserva questa scorciatoia e chiede i tasti in una sua finestra; le sue impostazioni della tastiera possono cambiarli.</translation>
    </message>
    <message>
        <source>Ask the desktop…</source>
        <translation>Chiedi all&apos;ambiente desktop…</translation>
    </message>
    <message>
        <source>The desktop has no keys for it yet.</source>
        <translation>L&apos;ambiente desktop non ha ancora tasti per questo.</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Scorciatoia: %1</translation>
    </message>
    <message>
        <source>This desktop gives programs no keyboard shortcuts of their own. Bind the command

    hushctl toggle

to keys in the desktop&apos;s settings.</source>
        <translation>Questo ambiente desktop non dà ai programmi scorciatoie proprie. Assegna il comando

    hushctl toggle

a dei tasti nelle impostazioni dell&apos;ambiente desktop.</translation>
    </message>
    <message>
        <source>In sway, add a line such as this to ~/.config/sway/config, then reload sway (Super+Shift+C):

    bindsym $mod+Alt+h exec hushctl toggle</source>
        <translation>In sway aggiungi una riga come questa a ~/.config/sway/config, poi ricarica sway (Super+Maiusc+C):

    bindsym $mod+Alt+h exec hushctl toggle</translation>
    </message>
    <message>
        <source>In GNOME: Settings → Keyboard → View and Customize Shortcuts → Custom Shortcuts → &quot;+&quot;. Name: Hide the Desktop; Command: hushctl toggle; then &quot;Set Shortcut…&quot; and the keys.</source>
        <translation>In GNOME: Impostazioni → Tastiera → Visualizza e personalizza scorciatoie → Scorciatoie personalizzate → «+». Nome: Nascondi la Scrivania; Comando: hushctl toggle; poi «Imposta scorciatoia…» e i tasti.</translation>
    </message>
    <message>
        <source>Most desktops have this under Keyboard → Shortcuts → Custom Shortcuts in their settings; sway and i3 bind it in their config file with a line such as &quot;bindsym $mod+Alt+h exec hushctl toggle&quot;.</source>
        <translation>La maggior parte degli ambienti desktop lo ha nelle impostazioni sotto Tastiera → Scorciatoie → Scorciatoie personalizzate; sway e i3 lo assegnano nel loro file di configurazione con una riga come «bindsym $mod+Alt+h exec hushctl toggle».</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Check for updates</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Avvia all&apos;accesso</translation>
    </message>
    <message>
        <source>Open Hushtray</source>
        <translation>Apri Hushtray</translation>
    </message>
    <message>
        <source>Restore Desktop</source>
        <translation>Ripristina Scrivania</translation>
    </message>
    <message>
        <source>Quit Hushtray</source>
        <translation>Esci da Hushtray</translation>
    </message>
    <message>
        <source>Hide while sharing the screen</source>
        <translation>Nascondi durante la condivisione dello schermo</translation>
    </message>
    <message>
        <source>Keyboard shortcut…</source>
        <translation>Scorciatoia da tastiera…</translation>
    </message>
    <message>
        <source>Keyboard shortcut… (%1)</source>
        <translation>Scorciatoia da tastiera… (%1)</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Failed to load Sparkle framework</source>
        <translation>Impossibile caricare il framework Sparkle</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build: no update feed is named in %1.</source>
        <translation>La ricerca di aggiornamenti non è configurata in questa build: nessun feed degli aggiornamenti è indicato in %1.</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Aggiornamento software</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Ricerca di aggiornamenti…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>Hai già la versione più recente.</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Non ora</translation>
    </message>
    <message>
        <source>Downloading the update…</source>
        <translation>Scaricamento dell&apos;aggiornamento…</translation>
    </message>
    <message>
        <source>The update is ready.</source>
        <translation>L&apos;aggiornamento è pronto.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Annullato.</translation>
    </message>
</context>
<context>
    <name>UpdateLoader</name>
    <message>
        <source>The updater module is not loaded.</source>
        <translation>Il modulo di aggiornamento non è caricato.</translation>
    </message>
    <message>
        <source>The updater could not be created.</source>
        <translation>Impossibile creare il programma di aggiornamento.</translation>
    </message>
</context>
<context>
    <name>UpdateSettings</name>
    <message>
        <source>The updater&apos;s settings file is missing: %1</source>
        <translation>Manca il file delle impostazioni di aggiornamento: %1</translation>
    </message>
    <message>
        <source>The updater&apos;s settings file cannot be read: %1</source>
        <translation>Impossibile leggere il file delle impostazioni di aggiornamento: %1</translation>
    </message>
    <message>
        <source>The updater&apos;s settings give no valid feed address.</source>
        <translation>Le impostazioni di aggiornamento non indicano un indirizzo valido del feed.</translation>
    </message>
</context>
<context>
    <name>UrlPolicy</name>
    <message>
        <source>Only secure (https) addresses are used for updates; &quot;%1&quot; was refused.</source>
        <translation>Per gli aggiornamenti si usano solo indirizzi sicuri (https); &quot;%1&quot; è stato rifiutato.</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Impossibile creare la cartella &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot read the settings file &quot;%1&quot;.</source>
        <translation>Impossibile leggere il file delle impostazioni &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Cannot write the settings file &quot;%1&quot;.</source>
        <translation>Impossibile scrivere il file delle impostazioni &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>hushtray: Hushtray is already running but does not answer.
</source>
        <translation>hushtray: Hushtray è già in esecuzione ma non risponde.
</translation>
    </message>
    <message>
        <source>hushtray: cannot tell whether Hushtray already runs; starting anyway.
</source>
        <translation>hushtray: impossibile stabilire se Hushtray sia già in esecuzione; avvio comunque.
</translation>
    </message>
</context>
</TS>
