<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Written by %1</source>
        <translation>Geschrieben von %1</translation>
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
        <translation>Diese Objekte bleiben ausgeblendet und für das nächste „Schreibtisch wiederherstellen“ vorgemerkt:</translation>
    </message>
    <message>
        <source>Desktop hidden while you share your screen</source>
        <translation>Schreibtisch ausgeblendet, während Sie Ihren Bildschirm teilen</translation>
    </message>
    <message>
        <source>Hushtray hid 1 Desktop item because the screen is being shared. It comes back when sharing ends.</source>
        <translation>Hushtray hat 1 Schreibtischobjekt ausgeblendet, weil der Bildschirm geteilt wird. Es wird wieder eingeblendet, wenn das Teilen endet.</translation>
    </message>
    <message numerus="yes">
        <source>Hushtray hid %n Desktop items because the screen is being shared. They come back when sharing ends.</source>
        <translation>
            <numerusform>Hushtray hat %n Schreibtischobjekt ausgeblendet, weil der Bildschirm geteilt wird. Es wird wieder eingeblendet, wenn das Teilen endet.</numerusform>
            <numerusform>Hushtray hat %n Schreibtischobjekte ausgeblendet, weil der Bildschirm geteilt wird. Sie werden wieder eingeblendet, wenn das Teilen endet.</numerusform>
        </translation>
    </message>
    <message>
        <source>This desktop has no system tray, so Hushtray shows its panel as a window. Closing the panel quits Hushtray.</source>
        <translation>Diese Arbeitsumgebung hat keinen Systemabschnitt der Kontrollleiste, deshalb zeigt Hushtray sein Bedienfeld als Fenster. Wenn Sie das Bedienfeld schließen, wird Hushtray beendet.</translation>
    </message>
    <message>
        <source>Hide or restore the Desktop</source>
        <translation>Schreibtisch ausblenden oder wiederherstellen</translation>
    </message>
    <message>
        <source>Desktop hidden</source>
        <translation>Schreibtisch ausgeblendet</translation>
    </message>
    <message>
        <source>Desktop restored</source>
        <translation>Schreibtisch wiederhergestellt</translation>
    </message>
    <message>
        <source>Hushtray: the Desktop is hidden by the keyboard shortcut</source>
        <translation>Hushtray: Der Schreibtisch ist durch das Tastenkürzel ausgeblendet</translation>
    </message>
    <message>
        <source>Hushtray hid 1 Desktop item. The shortcut brings it back.</source>
        <translation>Hushtray hat 1 Schreibtischobjekt ausgeblendet. Das Tastenkürzel holt es zurück.</translation>
    </message>
    <message numerus="yes">
        <source>Hushtray hid %n Desktop items. The shortcut brings them back.</source>
        <translation>
            <numerusform>Hushtray hat %n Schreibtischobjekt ausgeblendet. Das Tastenkürzel holt es zurück.</numerusform>
            <numerusform>Hushtray hat %n Schreibtischobjekte ausgeblendet. Das Tastenkürzel holt sie zurück.</numerusform>
        </translation>
    </message>
    <message>
        <source>Hushtray showed 1 Desktop item again.</source>
        <translation>Hushtray hat 1 Schreibtischobjekt wieder eingeblendet.</translation>
    </message>
    <message numerus="yes">
        <source>Hushtray showed %n Desktop items again.</source>
        <translation>
            <numerusform>Hushtray hat %n Schreibtischobjekt wieder eingeblendet.</numerusform>
            <numerusform>Hushtray hat %n Schreibtischobjekte wieder eingeblendet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppcastParser</name>
    <message>
        <source>the document is not an RSS feed</source>
        <translation>das Dokument ist kein RSS-Feed</translation>
    </message>
    <message>
        <source>the feed has no channel</source>
        <translation>der Feed hat keinen Kanal</translation>
    </message>
</context>
<context>
    <name>AutostartEntry</name>
    <message>
        <source>Could not create the folder &quot;%1&quot;: %2.</source>
        <translation>Der Ordner „%1“ konnte nicht erstellt werden: %2.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Could not remove &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht entfernt werden: %2.</translation>
    </message>
</context>
<context>
    <name>BoundedFetch</name>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>The request for %1 was redirected to an address that is not https (&quot;%2&quot;), so it was not followed.</source>
        <translation>Eine Anfrage wurde an eine Adresse ohne https umgeleitet („%2“); der Umleitung wurde nicht gefolgt. Angefragt: %1.</translation>
    </message>
    <message>
        <source>the file</source>
        <extracomment>Fills the %1 of the fetch&apos;s messages.</extracomment>
        <translation>die Datei</translation>
    </message>
    <message>
        <source>The server did not answer in time while sending %1.</source>
        <translation>Der Server hat beim Senden nicht rechtzeitig geantwortet. Angefragt: %1.</translation>
    </message>
    <message>
        <source>Loading %1 took too long: it did not arrive within %2 seconds.</source>
        <translation>Das Laden hat zu lange gedauert: Es ist nicht innerhalb von %2 Sekunden angekommen. Angefragt: %1.</translation>
    </message>
    <message>
        <source>The server sent the request for %1 through too many redirects (more than %2).</source>
        <translation>Der Server hat die Anfrage über zu viele Umleitungen geschickt (mehr als %2). Angefragt: %1.</translation>
    </message>
    <message>
        <source>the server marked it as compressed with &quot;%1&quot;, but it is not valid data of that kind</source>
        <translation>der Server hat die Daten als mit „%1“ komprimiert gekennzeichnet, sie sind aber keine gültigen Daten dieser Art</translation>
    </message>
    <message>
        <source>%1 could not be decompressed: %2.</source>
        <translation>%1: Entpacken fehlgeschlagen: %2.</translation>
    </message>
    <message>
        <source>%1 is too large (over %2).</source>
        <translation>%1: zu groß (über %2).</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>%1: Speichern fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The server could not deliver %1 (HTTP %2).</source>
        <translation>Der Server konnte die Anfrage nicht ausliefern (HTTP %2). Angefragt: %1.</translation>
    </message>
    <message>
        <source>The update server could not be reached for %1: %2</source>
        <translation>Der Update-Server ist nicht erreichbar (angefragt: %1): %2</translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <translation>Blendet die Objekte auf Ihrem Schreibtisch über den Systemabschnitt der
Kontrollleiste aus und ein. Ohne Optionen setzt es sein Auge in die Leiste;
sein Kontextmenü enthält „Nach Updates suchen“, „Beim Anmelden starten“,
„Hushtray öffnen“ und „Hushtray beenden“.
Qts eigene Optionen (-platform NAME, -display DISPLAY, ...) werden ebenfalls
akzeptiert. hushctl tut dasselbe über die Befehlszeile.</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;.</source>
        <translation>unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos;.
</source>
        <translation>%1: %2
Versuchen Sie &apos;%1 --help&apos;.
</translation>
    </message>
</context>
<context>
    <name>DesktopFolder</name>
    <message>
        <source>The Desktop folder has no path.</source>
        <translation>Der Schreibtischordner hat keinen Pfad.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; does not exist.</source>
        <translation>Der Schreibtischordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; is not a folder.</source>
        <translation>Der Schreibtischordner „%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; cannot be read: %2</source>
        <translation>Der Schreibtischordner „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Hushtray never hides the items of your home folder; make a Desktop folder (such as ~/Desktop) or set XDG_DESKTOP_DIR in ~/.config/user-dirs.dirs.</source>
        <translation>Hushtray blendet die Objekte Ihres persönlichen Ordners nie aus; legen Sie einen Schreibtischordner an (etwa ~/Desktop) oder setzen Sie XDG_DESKTOP_DIR in ~/.config/user-dirs.dirs.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; is your home folder.</source>
        <translation>Der Schreibtischordner „%1“ ist Ihr persönlicher Ordner.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; holds your home folder &quot;%2&quot;.</source>
        <translation>Der Schreibtischordner „%1“ enthält Ihren persönlichen Ordner „%2“.</translation>
    </message>
</context>
<context>
    <name>FeedUpdater</name>
    <message>
        <source>Looking for a newer version of %1…</source>
        <translation>Es wird nach einer neueren Version von %1 gesucht…</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>the update feed</source>
        <extracomment>Fills the %1 of the download&apos;s messages (&quot;The server could not deliver %1&quot;).</extracomment>
        <translation>der Update-Feed</translation>
    </message>
    <message>
        <source>The update feed is malformed: %1</source>
        <translation>Der Update-Feed ist fehlerhaft: %1</translation>
    </message>
    <message>
        <source>%1 %2 is the newest version available.</source>
        <translation>%1 %2 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>%1 %2 is available; you have %3. Would you like to download it?</source>
        <translation>%1 %2 ist verfügbar; Sie haben %3. Möchten Sie die neue Version herunterladen?</translation>
    </message>
    <message>
        <source>A new version of %1 is available.</source>
        <translation>Eine neue Version von %1 ist verfügbar.</translation>
    </message>
    <message>
        <source>No release notes were given for this version.</source>
        <translation>Für diese Version gibt es keine Versionshinweise.</translation>
    </message>
    <message>
        <source>The release notes were not loaded. %1</source>
        <translation>Die Versionshinweise wurden nicht geladen. %1</translation>
    </message>
    <message>
        <source>Loading the release notes…</source>
        <translation>Versionshinweise werden geladen…</translation>
    </message>
    <message>
        <source>the release notes</source>
        <extracomment>Fills the %1 of the download&apos;s messages (&quot;The server could not deliver %1&quot;).</extracomment>
        <translation>die Versionshinweise</translation>
    </message>
    <message>
        <source>The release notes could not be loaded. %1</source>
        <translation>Die Versionshinweise konnten nicht geladen werden. %1</translation>
    </message>
    <message>
        <source>The update was not downloaded.</source>
        <translation>Das Update wurde nicht heruntergeladen.</translation>
    </message>
    <message>
        <source>No valid key for checking update signatures is set up, so downloads cannot be trusted.</source>
        <translation>Es ist kein gültiger Schlüssel zum Prüfen der Update-Signaturen eingerichtet, daher ist Downloads nicht zu trauen.</translation>
    </message>
    <message>
        <source>The update feed names no file for this version.</source>
        <translation>Der Update-Feed nennt keine Datei für diese Version.</translation>
    </message>
    <message>
        <source>The update feed gives no usable size for the file, so the download could not be checked.</source>
        <translation>Der Update-Feed gibt keine brauchbare Größe für die Datei an, daher konnte der Download nicht geprüft werden.</translation>
    </message>
    <message>
        <source>The update feed gives no signature for the file, so the download could not be checked.</source>
        <translation>Der Update-Feed gibt keine Signatur für die Datei an, daher konnte der Download nicht geprüft werden.</translation>
    </message>
    <message>
        <source>There is no Downloads folder to save the update in.</source>
        <translation>Es gibt keinen Downloads-Ordner, in dem das Update gespeichert werden kann.</translation>
    </message>
    <message>
        <source>The update could not be saved in %1: %2</source>
        <translation>Das Update konnte nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Downloading %1 %2…</source>
        <translation>%1 %2 wird heruntergeladen…</translation>
    </message>
    <message>
        <source>the update</source>
        <extracomment>Fills the %1 of the download&apos;s messages (&quot;The server could not deliver %1&quot;).</extracomment>
        <translation>das Update</translation>
    </message>
    <message>
        <source>no free file name was found</source>
        <translation>es wurde kein freier Dateiname gefunden</translation>
    </message>
    <message>
        <source>The download was refused.</source>
        <translation>Der Download wurde abgelehnt.</translation>
    </message>
    <message>
        <source>%1 The downloaded file was deleted.</source>
        <translation>%1 Die heruntergeladene Datei wurde gelöscht.</translation>
    </message>
    <message>
        <source>The file is longer than the update feed states (%1 bytes).</source>
        <translation>Die Datei ist länger, als der Update-Feed angibt (%1 Byte).</translation>
    </message>
    <message>
        <source>The download was too slow and was stopped: %1 of %2 bytes arrived in %3 seconds. Try again later.</source>
        <translation>Der Download war zu langsam und wurde abgebrochen: %1 von %2 Byte sind in %3 Sekunden angekommen. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The file has the wrong length: %1 bytes where the update feed states %2.</source>
        <translation>Die Datei hat die falsche Länge: %1 Byte, wo der Update-Feed %2 angibt.</translation>
    </message>
    <message>
        <source>The update feed&apos;s signature for the file is malformed.</source>
        <translation>Die Signatur der Datei im Update-Feed ist fehlerhaft.</translation>
    </message>
    <message>
        <source>The key for checking update signatures is malformed.</source>
        <translation>Der Schlüssel zum Prüfen der Update-Signaturen ist fehlerhaft.</translation>
    </message>
    <message>
        <source>The downloaded file could not be read back.</source>
        <translation>Die heruntergeladene Datei konnte nicht zurückgelesen werden.</translation>
    </message>
    <message>
        <source>The file&apos;s signature does not match the update feed: it may have been damaged or altered.</source>
        <translation>Die Signatur der Datei passt nicht zum Update-Feed: Die Datei wurde möglicherweise beschädigt oder verändert.</translation>
    </message>
    <message>
        <source>The update was not saved.</source>
        <translation>Das Update wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>No free file name for the update was found in %1.</source>
        <translation>In %1 wurde kein freier Dateiname für das Update gefunden.</translation>
    </message>
    <message>
        <source>%1 %2 was saved as &quot;%3&quot; in %4 and its signature was checked. Open it from there to install it.</source>
        <translation>%1 %2 wurde als „%3“ in %4 gespeichert und seine Signatur geprüft. Öffnen Sie die Datei dort, um sie zu installieren.</translation>
    </message>
    <message>
        <source>The download was cancelled and its file deleted.</source>
        <translation>Der Download wurde abgebrochen und seine Datei gelöscht.</translation>
    </message>
    <message>
        <source>The update check was cancelled.</source>
        <translation>Die Suche nach Updates wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>This session has no key grab for the program.</source>
        <translation>Diese Sitzung erlaubt dem Programm keine eigenen Tasten.</translation>
    </message>
    <message>
        <source>The desktop did not open a shortcut session.</source>
        <translation>Die Arbeitsumgebung hat keine Sitzung für Tastenkürzel geöffnet.</translation>
    </message>
    <message>
        <source>The desktop did not bind the shortcut.</source>
        <translation>Die Arbeitsumgebung hat das Tastenkürzel nicht belegt.</translation>
    </message>
    <message>
        <source>The desktop&apos;s portal refused %1: %2</source>
        <extracomment>%1 is the portal&apos;s method, %2 the error the portal gave.</extracomment>
        <translation>Das Portal der Arbeitsumgebung hat %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>Another program already uses %1 as a shortcut.</source>
        <extracomment>%1 is a key combination such as Ctrl+Alt+H.</extracomment>
        <translation>Ein anderes Programm verwendet %1 bereits als Tastenkürzel.</translation>
    </message>
    <message>
        <source>%1 cannot be used as a shortcut: it needs Ctrl, Alt or Super and one other key that this keyboard has.</source>
        <extracomment>%1 is a key combination such as Ctrl+Alt+H.</extracomment>
        <translation>%1 kann nicht als Tastenkürzel dienen: Es braucht Strg, Alt oder Super und eine weitere Taste, die diese Tastatur hat.</translation>
    </message>
    <message>
        <source>The desktop&apos;s portal did not open a shortcut session in time.</source>
        <translation>Das Portal der Arbeitsumgebung hat nicht rechtzeitig eine Sitzung für Tastenkürzel geöffnet.</translation>
    </message>
</context>
<context>
    <name>HiddenMenuBar</name>
    <message>
        <source>Archive</source>
        <extracomment>The first menu of the menu bar, the one called &quot;File&quot; elsewhere.</extracomment>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Nach Update suchen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Removes the selection without copying it (the Edit menu&apos;s &quot;Clear&quot;).</extracomment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>HidingNotice</name>
    <message>
        <source>Desktop shows hidden files: hiding has no effect</source>
        <translation>Schreibtisch zeigt versteckte Dateien: Ausblenden wirkt nicht</translation>
    </message>
    <message>
        <source>Hide the items all the same? Hushtray will not ask again for this folder.</source>
        <translation>Die Objekte trotzdem ausblenden? Hushtray fragt für diesen Ordner nicht noch einmal.</translation>
    </message>
</context>
<context>
    <name>ItemRowAccessible</name>
    <message>
        <source>shown</source>
        <extracomment>What a screen reader says of a Desktop item the Desktop shows.</extracomment>
        <translation>eingeblendet</translation>
    </message>
    <message>
        <source>hidden</source>
        <translation>ausgeblendet</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Desktop items</source>
        <translation>Schreibtischobjekte</translation>
    </message>
    <message>
        <source>Hide all</source>
        <translation>Alle ausblenden</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Alle einblenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message numerus="yes">
        <source>
… and %n more.</source>
        <translation>
            <numerusform>
… und %n weiteres.</numerusform>
            <numerusform>
… und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>These items were left as they were:</source>
        <translation>Diese Objekte blieben unverändert:</translation>
    </message>
    <message>
        <source>Hiding %1 of %2…</source>
        <translation>%1 von %2 werden ausgeblendet…</translation>
    </message>
    <message>
        <source>Showing %1 of %2…</source>
        <translation>%1 von %2 werden eingeblendet…</translation>
    </message>
    <message>
        <source>Reading the Desktop…</source>
        <translation>Schreibtisch wird gelesen…</translation>
    </message>
</context>
<context>
    <name>RuntimeFolder</name>
    <message>
        <source>user %1 (uid %2)</source>
        <translation>Benutzer %1 (UID %2)</translation>
    </message>
    <message>
        <source>uid %1</source>
        <translation>UID %1</translation>
    </message>
    <message>
        <source>is not an absolute path</source>
        <translation>ist kein absoluter Pfad</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>existiert nicht</translation>
    </message>
    <message>
        <source>cannot be looked at (%1)</source>
        <translation>kann nicht untersucht werden (%1)</translation>
    </message>
    <message>
        <source>is a symbolic link</source>
        <translation>ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>is not a folder</source>
        <translation>ist kein Ordner</translation>
    </message>
    <message>
        <source>belongs to %1</source>
        <translation>gehört %1</translation>
    </message>
    <message>
        <source>is open to other users (mode %1)</source>
        <translation>ist für andere Benutzer offen (Modus %1)</translation>
    </message>
    <message>
        <source>cannot be made (%1: %2)</source>
        <translation>kann nicht erstellt werden (%1: %2)</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR (%1) %2 and was not used</source>
        <translation>XDG_RUNTIME_DIR (%1) %2 und wurde nicht verwendet</translation>
    </message>
    <message>
        <source>the lock and the socket are kept in %1</source>
        <translation>die Sperrdatei und der Socket liegen in %1</translation>
    </message>
    <message>
        <source>%1 %2 and was not used</source>
        <translation>%1 %2 und wurde nicht verwendet</translation>
    </message>
</context>
<context>
    <name>ScreenShareWatcher</name>
    <message>
        <source>PipeWire cannot be reached: XDG_RUNTIME_DIR is not set.</source>
        <translation>PipeWire ist nicht erreichbar: XDG_RUNTIME_DIR ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>PipeWire is not running (there is no socket &quot;%1&quot;).</source>
        <translation>PipeWire läuft nicht (es gibt keinen Socket „%1“).</translation>
    </message>
    <message>
        <source>PipeWire is not running (nothing answers at &quot;%1&quot;).</source>
        <translation>PipeWire läuft nicht (unter „%1“ antwortet nichts).</translation>
    </message>
    <message>
        <source>PipeWire cannot be reached at &quot;%1&quot; (%2).</source>
        <translation>PipeWire ist unter „%1“ nicht erreichbar (%2).</translation>
    </message>
    <message>
        <source>Not watching yet.</source>
        <translation>Noch keine Überwachung.</translation>
    </message>
    <message>
        <source>PipeWire&apos;s event loop cannot be made.</source>
        <translation>Die Ereignisschleife von PipeWire kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>PipeWire&apos;s client modules are missing (Debian package libpipewire-0.3-modules).</source>
        <translation>Die Client-Module von PipeWire fehlen (Debian-Paket libpipewire-0.3-modules).</translation>
    </message>
    <message>
        <source>PipeWire&apos;s client library cannot be set up.</source>
        <translation>Die Client-Bibliothek von PipeWire kann nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>PipeWire went away; watching resumes when it is back.</source>
        <translation>PipeWire ist verschwunden; die Überwachung wird fortgesetzt, sobald es zurück ist.</translation>
    </message>
</context>
<context>
    <name>ShortcutDialog</name>
    <message>
        <source>Keyboard shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>One key combination hides everything on the Desktop, and pressing it again brings back exactly what it hid, as &quot;hushctl toggle&quot; does.</source>
        <translation>Eine Tastenkombination blendet alles auf dem Schreibtisch aus, und erneut gedrückt holt sie genau das zurück, was sie ausgeblendet hat, wie „hushctl toggle“.</translation>
    </message>
    <message>
        <source>Shortcut:</source>
        <translation>Tastenkürzel:</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Click the field and press the keys, such as Ctrl+Alt+H.</source>
        <translation>Klicken Sie in das Feld und drücken Sie die Tasten, etwa Strg+Alt+H.</translation>
    </message>
    <message>
        <source>%1 The shortcut stays %2.</source>
        <extracomment>%1 says why the keys cannot be used, %2 is the shortcut kept.</extracomment>
        <translation>%1 Das Tastenkürzel bleibt %2.</translation>
    </message>
    <message>
        <source>No shortcut: the keys are free for other programs again.</source>
        <translation>Kein Tastenkürzel: Die Tasten sind wieder frei für andere Programme.</translation>
    </message>
    <message>
        <source>%1 now hides and restores the Desktop.</source>
        <translation>%1 blendet den Schreibtisch jetzt aus und stellt ihn wieder her.</translation>
    </message>
    <message>
        <source>The desktop keeps this shortcut and asks for the keys in a window of its own; its keyboard settings can change them.</source>
        <translation>Die Arbeitsumgebung verwaltet dieses Tastenkürzel und fragt in einem eigenen Fenster nach den Tasten; ihre Tastatureinstellungen können sie ändern.</translation>
    </message>
    <message>
        <source>Ask the desktop…</source>
        <translation>Arbeitsumgebung fragen …</translation>
    </message>
    <message>
        <source>The desktop has no keys for it yet.</source>
        <translation>Die Arbeitsumgebung hat noch keine Tasten dafür.</translation>
    </message>
    <message>
        <source>Shortcut: %1</source>
        <translation>Tastenkürzel: %1</translation>
    </message>
    <message>
        <source>This desktop gives programs no keyboard shortcuts of their own. Bind the command

    hushctl toggle

to keys in the desktop&apos;s settings.</source>
        <translation>Diese Arbeitsumgebung gibt Programmen keine eigenen Tastenkürzel. Legen Sie den Befehl

    hushctl toggle

in den Einstellungen der Arbeitsumgebung auf Tasten.</translation>
    </message>
    <message>
        <source>In sway, add a line such as this to ~/.config/sway/config, then reload sway (Super+Shift+C):

    bindsym $mod+Alt+h exec hushctl toggle</source>
        <translation>In sway fügen Sie eine Zeile wie diese zu ~/.config/sway/config hinzu und laden sway neu (Super+Umschalt+C):

    bindsym $mod+Alt+h exec hushctl toggle</translation>
    </message>
    <message>
        <source>In GNOME: Settings → Keyboard → View and Customize Shortcuts → Custom Shortcuts → &quot;+&quot;. Name: Hide the Desktop; Command: hushctl toggle; then &quot;Set Shortcut…&quot; and the keys.</source>
        <translation>In GNOME: Einstellungen → Tastatur → Tastenkürzel anzeigen und anpassen → Eigene Tastenkürzel → „+“. Name: Schreibtisch ausblenden; Befehl: hushctl toggle; dann „Tastenkürzel festlegen …“ und die Tasten.</translation>
    </message>
    <message>
        <source>Most desktops have this under Keyboard → Shortcuts → Custom Shortcuts in their settings; sway and i3 bind it in their config file with a line such as &quot;bindsym $mod+Alt+h exec hushctl toggle&quot;.</source>
        <translation>Die meisten Arbeitsumgebungen haben das in ihren Einstellungen unter Tastatur → Tastenkürzel → Eigene Tastenkürzel; sway und i3 legen es in ihrer Konfigurationsdatei mit einer Zeile wie „bindsym $mod+Alt+h exec hushctl toggle“ fest.</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Open Hushtray</source>
        <translation>Hushtray öffnen</translation>
    </message>
    <message>
        <source>Restore Desktop</source>
        <translation>Schreibtisch wiederherstellen</translation>
    </message>
    <message>
        <source>Quit Hushtray</source>
        <translation>Hushtray beenden</translation>
    </message>
    <message>
        <source>Hide while sharing the screen</source>
        <translation>Beim Teilen des Bildschirms ausblenden</translation>
    </message>
    <message>
        <source>Keyboard shortcut…</source>
        <translation>Tastenkürzel …</translation>
    </message>
    <message>
        <source>Keyboard shortcut… (%1)</source>
        <translation>Tastenkürzel … (%1)</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Failed to load Sparkle framework</source>
        <translation>Das Sparkle-Framework konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Update checks are not set up in this build: no update feed is named in %1.</source>
        <translation>Die Suche nach Updates ist in diesem Build nicht eingerichtet: In %1 ist kein Update-Feed angegeben.</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Download</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>Sie sind auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Downloading the update…</source>
        <translation>Das Update wird geladen …</translation>
    </message>
    <message>
        <source>The update is ready.</source>
        <translation>Das Update ist bereit.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>UpdateLoader</name>
    <message>
        <source>The updater module is not loaded.</source>
        <translation>Das Update-Modul ist nicht geladen.</translation>
    </message>
    <message>
        <source>The updater could not be created.</source>
        <translation>Die Update-Funktion konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>UpdateSettings</name>
    <message>
        <source>The updater&apos;s settings file is missing: %1</source>
        <translation>Die Einstellungsdatei für Updates fehlt: %1</translation>
    </message>
    <message>
        <source>The updater&apos;s settings file cannot be read: %1</source>
        <translation>Die Einstellungsdatei für Updates kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The updater&apos;s settings give no valid feed address.</source>
        <translation>Die Einstellungen für Updates enthalten keine gültige Feed-Adresse.</translation>
    </message>
</context>
<context>
    <name>UrlPolicy</name>
    <message>
        <source>Only secure (https) addresses are used for updates; &quot;%1&quot; was refused.</source>
        <translation>Für Updates werden nur sichere Adressen (https) verwendet; „%1“ wurde abgelehnt.</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot read the settings file &quot;%1&quot;.</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot write the settings file &quot;%1&quot;.</source>
        <translation>Die Einstellungsdatei „%1“ kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>hushtray: Hushtray is already running but does not answer.
</source>
        <translation>hushtray: Hushtray läuft bereits, antwortet aber nicht.
</translation>
    </message>
    <message>
        <source>hushtray: cannot tell whether Hushtray already runs; starting anyway.
</source>
        <translation>hushtray: Es lässt sich nicht feststellen, ob Hushtray bereits läuft; es wird trotzdem gestartet.
</translation>
    </message>
</context>
</TS>
