<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>BulkRename</name>
    <message>
        <source>There are no items.</source>
        <translation>Non ci sono elementi.</translation>
    </message>
    <message>
        <source>An item is missing.</source>
        <translation>Manca un elemento.</translation>
    </message>
</context>
<context>
    <name>DesktopItems</name>
    <message>
        <source>There is no item.</source>
        <translation>L&apos;elemento non c&apos;è.</translation>
    </message>
</context>
<context>
    <name>DesktopRestore</name>
    <message>
        <source>cannot tell whether it is the item &quot;Hide all&quot; hid: its file system has another device number now; show it by hand if it is</source>
        <translation>impossibile stabilire se è l&apos;elemento che &quot;Nascondi tutto&quot; ha nascosto: il suo file system ha ora un altro numero di dispositivo; mostralo a mano se lo è</translation>
    </message>
</context>
<context>
    <name>HideRecord</name>
    <message>
        <source>is damaged: %1</source>
        <extracomment>Completes &quot;The record of the last &quot;Hide all&quot;, &quot;FILE&quot;, ...; it was left alone.&quot;: %1 says what is wrong in the file.</extracomment>
        <translation>è danneggiato: %1</translation>
    </message>
    <message>
        <source>an item is not written as Hushtray writes it</source>
        <extracomment>What is wrong in a damaged record file, after &quot;is damaged: &quot;.</extracomment>
        <translation>un elemento non è scritto come lo scrive Hushtray</translation>
    </message>
    <message>
        <source>a hidden name is not encoded as Hushtray writes it</source>
        <translation>un nome nascosto non è codificato come lo scrive Hushtray</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of an item that &quot;Hide all&quot; hid in that folder</source>
        <translation>&quot;%1&quot; non è il nome di un elemento che &quot;Nascondi tutto&quot; ha nascosto in quella cartella</translation>
    </message>
    <message>
        <source>the inode number of &quot;%1&quot; is not a number</source>
        <translation>il numero di inode di &quot;%1&quot; non è un numero</translation>
    </message>
    <message>
        <source>a run is not written as Hushtray writes it</source>
        <translation>un&apos;esecuzione non è scritta come la scrive Hushtray</translation>
    </message>
    <message>
        <source>a run has no id, reason or end mark</source>
        <translation>un&apos;esecuzione non ha identificativo, motivo o segno di fine</translation>
    </message>
    <message>
        <source>a run has no list of hidden names</source>
        <translation>un&apos;esecuzione non ha un elenco di nomi nascosti</translation>
    </message>
    <message>
        <source>The record of the last &quot;Hide all&quot;, &quot;%1&quot;, %2; it was left alone. Move it away to start a new record.</source>
        <extracomment>%1 is the record file, %2 what it is or has (a text of its own).</extracomment>
        <translation>Il registro dell&apos;ultimo &quot;Nascondi tutto&quot;, &quot;%1&quot;, %2; è stato lasciato com&apos;è. Spostalo altrove per iniziare un nuovo registro.</translation>
    </message>
    <message>
        <source>Cannot keep the record of the last &quot;Hide all&quot; in &quot;%1&quot;: %2</source>
        <extracomment>%1 is the record file, %2 why it cannot be kept.</extracomment>
        <translation>Impossibile conservare il registro dell&apos;ultimo &quot;Nascondi tutto&quot; in &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>is not a Hushtray record (no JSON object)</source>
        <extracomment>Completes &quot;The record of the last &quot;Hide all&quot;, &quot;FILE&quot;, ...; it was left alone.&quot;: says what the record file is or has.</extracomment>
        <translation>non è un registro di Hushtray (nessun oggetto JSON)</translation>
    </message>
    <message>
        <source>is not a Hushtray record</source>
        <translation>non è un registro di Hushtray</translation>
    </message>
    <message>
        <source>it has no record version</source>
        <translation>non ha una versione del registro</translation>
    </message>
    <message>
        <source>has the record version %1, which this Hushtray (version %2) does not know</source>
        <translation>ha la versione del registro %1, che questo Hushtray (versione %2) non conosce</translation>
    </message>
    <message>
        <source>it names no Desktop folder</source>
        <translation>non indica alcuna cartella Scrivania</translation>
    </message>
    <message>
        <source>belongs to the folder &quot;%1&quot;, not to &quot;%2&quot;</source>
        <translation>appartiene alla cartella &quot;%1&quot;, non a &quot;%2&quot;</translation>
    </message>
    <message>
        <source>it has no list of hidden names</source>
        <translation>non ha un elenco di nomi nascosti</translation>
    </message>
    <message>
        <source>it has no list of runs</source>
        <translation>non ha un elenco di esecuzioni</translation>
    </message>
    <message>
        <source>is a symbolic link</source>
        <extracomment>Completes &quot;The record of the last &quot;Hide all&quot;, &quot;FILE&quot;, ...; it was left alone.&quot;: says what the record file is or has.</extracomment>
        <translation>è un collegamento simbolico</translation>
    </message>
    <message>
        <source>another Hushtray is writing the record</source>
        <extracomment>Why the record cannot be kept, after &quot;Cannot keep the record of the last &quot;Hide all&quot; in &quot;FILE&quot;: &quot;.</extracomment>
        <translation>un altro Hushtray sta scrivendo il registro</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>non può essere letto (%1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no hidden name</source>
        <extracomment>Why the record cannot be kept, after &quot;Cannot keep the record of the last &quot;Hide all&quot; in &quot;FILE&quot;: &quot;.</extracomment>
        <translation>&quot;%1&quot; non è un nome nascosto</translation>
    </message>
    <message>
        <source>cannot mark the run as under way</source>
        <translation>impossibile segnare l&apos;esecuzione come in corso</translation>
    </message>
    <message>
        <source>what tells &quot;%1&quot; from other items is not written as Hushtray writes it</source>
        <extracomment>What is wrong in a damaged record file, after &quot;is damaged: &quot;.</extracomment>
        <translation>ciò che distingue &quot;%1&quot; dagli altri elementi non è scritto come lo scrive Hushtray</translation>
    </message>
</context>
<context>
    <name>HidingWarnings</name>
    <message>
        <source>The desktop (%1) shows hidden files: hiding changes nothing you can see.</source>
        <translation>Il desktop (%1) mostra i file nascosti: nascondere non cambia nulla di ciò che vedi.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; is in the %2 folder &quot;%3&quot;, which is synced without hidden files: every item hidden there is deleted on the server and on your other devices until it is shown again.</source>
        <translation>La cartella Scrivania &quot;%1&quot; si trova nella cartella %2 &quot;%3&quot;, che è sincronizzata senza i file nascosti: ogni elemento nascosto lì viene eliminato sul server e sugli altri tuoi dispositivi finché non viene mostrato di nuovo.</translation>
    </message>
    <message>
        <source>The desktop (%1) shows hidden files, as GTK&apos;s setting org.gtk.Settings.FileChooser show-hidden says: hiding changes nothing you can see. Ctrl+H in a file dialog switches the setting off.</source>
        <translation>Il desktop (%1) mostra i file nascosti, come vuole l&apos;impostazione di GTK org.gtk.Settings.FileChooser show-hidden: nascondere non cambia nulla di ciò che vedi. Ctrl+H in una finestra di selezione dei file disattiva l&apos;impostazione.</translation>
    </message>
</context>
<context>
    <name>HushCtl</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos;.</source>
        <extracomment>%1 is the program name (hushctl), %2 what is wrong with the command line.</extracomment>
        <translation>%1: %2
Prova &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Errore: %1</translation>
    </message>
    <message>
        <source>there is no item &quot;%1&quot; in the Desktop folder &quot;%2&quot;; nothing was changed.</source>
        <translation>nella cartella Scrivania &quot;%2&quot; non c&apos;è alcun elemento &quot;%1&quot;; non è stato cambiato nulla.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is never listed (names containing &quot;.$&quot;, &quot;.DS_&quot; or &quot;.app&quot; are left alone); nothing was changed.</source>
        <translation>&quot;%1&quot; non viene mai elencato (i nomi che contengono &quot;.$&quot;, &quot;.DS_&quot; o &quot;.app&quot; sono lasciati stare); non è stato cambiato nulla.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is now &quot;%2&quot;, which is still hidden: its name still begins with a dot.</source>
        <translation>&quot;%1&quot; ora è &quot;%2&quot;, che è ancora nascosto: il suo nome inizia ancora con un punto.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is shown already; the hidden item &quot;%2&quot; cannot be shown while &quot;%1&quot; has its name.</source>
        <translation>&quot;%1&quot; è già mostrato; l&apos;elemento nascosto &quot;%2&quot; non può essere mostrato finché &quot;%1&quot; ha il suo nome.</translation>
    </message>
    <message>
        <source>nothing to restore: no &quot;Hide all&quot; is recorded for the Desktop folder &quot;%1&quot;.</source>
        <translation>niente da ripristinare: nessun &quot;Nascondi tutto&quot; è registrato per la cartella Scrivania &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>shown &quot;%1&quot;</source>
        <translation>mostrato &quot;%1&quot;</translation>
    </message>
    <message>
        <source>skipped &quot;%1&quot;: %2</source>
        <translation>saltato &quot;%1&quot;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n recorded item(s) of a &quot;Hide all&quot; still under way were left as they are; restore again once it has ended.</source>
        <translation>
            <numerusform>%n elemento registrato di un &quot;Nascondi tutto&quot; ancora in corso è stato lasciato com&apos;è; ripristina di nuovo quando sarà terminato.</numerusform>
            <numerusform>%n elementi registrati di un &quot;Nascondi tutto&quot; ancora in corso sono stati lasciati come sono; ripristina di nuovo quando sarà terminato.</numerusform>
        </translation>
    </message>
    <message>
        <source>Error: not shown &quot;%1&quot;: %2</source>
        <translation>Errore: non mostrato &quot;%1&quot;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n recorded item(s) could not be shown; they stay recorded for a later restore.</source>
        <translation>
            <numerusform>Non è stato possibile mostrare %n elemento registrato; resta registrato per un ripristino successivo.</numerusform>
            <numerusform>Non è stato possibile mostrare %n elementi registrati; restano registrati per un ripristino successivo.</numerusform>
        </translation>
    </message>
    <message>
        <source>it was shown again since the &quot;Hide all&quot; (or that &quot;Hide all&quot; ended before hiding it)</source>
        <extracomment>Why restore left a recorded item as it is, after &quot;skipped &quot;NAME&quot;: &quot;.</extracomment>
        <translation>è stato mostrato di nuovo dopo il &quot;Nascondi tutto&quot; (oppure quel &quot;Nascondi tutto&quot; è terminato prima di nasconderlo)</translation>
    </message>
    <message>
        <source>another item has taken its name since the &quot;Hide all&quot;</source>
        <translation>un altro elemento ha preso il suo nome dopo il &quot;Nascondi tutto&quot;</translation>
    </message>
    <message>
        <source>it was renamed or deleted since the &quot;Hide all&quot;</source>
        <translation>è stato rinominato o eliminato dopo il &quot;Nascondi tutto&quot;</translation>
    </message>
    <message>
        <source>Error: skipped &quot;%1&quot;: %2</source>
        <translation>Errore: saltato &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1 Nothing was hidden. Say yes once to &quot;Hide all&quot; in the Hushtray panel, or run the command again with --force.</source>
        <extracomment>%1 says why hiding in this Desktop folder deletes the items elsewhere.</extracomment>
        <translation>%1 Non è stato nascosto nulla. Rispondi sì una volta a &quot;Nascondi tutto&quot; nel pannello di Hushtray, oppure esegui di nuovo il comando con --force.</translation>
    </message>
    <message>
        <source>Hides and shows the items on your Desktop by adding or removing a leading &quot;.&quot; on their file names.

Commands:
  list         One line per Desktop item: visible or hidden, file or folder, name
               (quoted as the shell reads it where it needs to be).
  hide NAME... Hide the named items (NAME with or without its leading dot).
  show NAME... Show the named items.
  hide-all     Hide every listed item, recording which ones it hid.
  show-all     Show every listed item.
  restore      Show again exactly the items the recorded &quot;Hide all&quot; runs hid
               (items hidden before stay hidden), then forget the record.
  toggle       restore when a &quot;Hide all&quot; is recorded, else hide-all.
  watch-sharing
               Stay in the foreground: hide every shown item while the screen
               is shared, and show those again 4 s after sharing ends. Needs
               PipeWire (exits 1 without it); Ctrl+C stops.

Names containing &quot;.$&quot;, &quot;.DS_&quot; or &quot;.app&quot; are never listed nor changed.
The record of &quot;Hide all&quot; is kept per Desktop folder in
$XDG_STATE_HOME/hushtray (by default ~/.local/state/hushtray), and so are the
icon places of hidden items on desktops that forget them (pcmanfm-qt, xfdesktop).
When the desktop shows hidden files, hiding commands say so on standard error.
A Desktop inside a Nextcloud or ownCloud folder synced without hidden files
is not hidden into (a hidden item would be deleted on the server) until
&quot;Hide all&quot; in the panel was confirmed once, or --force is given.
Exit status: 0 success (also when restore finds nothing recorded: a note on
standard error), 1 an operation failed (&quot;Error&quot; on standard error), 2 a usage
error or a Desktop folder that cannot be used.</source>
        <translation>Nasconde e mostra gli elementi della Scrivania aggiungendo o togliendo un &quot;.&quot; iniziale ai loro nomi di file.

Comandi:
  list         Una riga per elemento della Scrivania: visible o hidden, file o
               folder, nome (tra virgolette come le legge la shell, dove serve).
  hide NAME... Nasconde gli elementi indicati (NAME con o senza il punto
               iniziale).
  show NAME... Mostra gli elementi indicati.
  hide-all     Nasconde ogni elemento elencato, registrando quali ha nascosto.
  show-all     Mostra ogni elemento elencato.
  restore      Mostra di nuovo esattamente gli elementi nascosti dai &quot;Nascondi
               tutto&quot; registrati (quelli nascosti prima restano nascosti), poi
               dimentica il registro.
  toggle       restore quando è registrato un &quot;Nascondi tutto&quot;, altrimenti
               hide-all.
  watch-sharing
               Resta in primo piano: nasconde ogni elemento mostrato mentre lo
               schermo è condiviso, e li mostra di nuovo 4 s dopo la fine della
               condivisione. Richiede PipeWire (senza esce con 1); Ctrl+C ferma.

I nomi che contengono &quot;.$&quot;, &quot;.DS_&quot; o &quot;.app&quot; non vengono mai elencati né
cambiati.
Il registro di &quot;Nascondi tutto&quot; è conservato per ogni cartella Scrivania in
$XDG_STATE_HOME/hushtray (di norma ~/.local/state/hushtray), come pure le
posizioni delle icone degli elementi nascosti sui desktop che le dimenticano
(pcmanfm-qt, xfdesktop).
Quando il desktop mostra i file nascosti, i comandi che nascondono lo dicono
sullo standard error.
In una Scrivania dentro una cartella Nextcloud o ownCloud sincronizzata senza i
file nascosti non si nasconde nulla (un elemento nascosto verrebbe eliminato sul
server) finché &quot;Nascondi tutto&quot; non è stato confermato una volta nel pannello,
o finché non si indica --force.
Stato di uscita: 0 successo (anche quando restore non trova nulla di registrato:
una nota sullo standard error), 1 un&apos;operazione non è riuscita (&quot;Errore&quot; sullo
standard error), 2 un errore d&apos;uso o una cartella Scrivania non utilizzabile.</translation>
    </message>
    <message>
        <source>With list: a JSON array of {displayName, fileName, visible, folder}.</source>
        <translation>Con list: un array JSON di {displayName, fileName, visible, folder}.</translation>
    </message>
    <message>
        <source>Use the folder &lt;DIR&gt; as the Desktop.</source>
        <translation>Usa la cartella &lt;DIR&gt; come Scrivania.</translation>
    </message>
    <message>
        <source>With restore and toggle: say which items were shown and which recorded ones were skipped, and why.</source>
        <translation>Con restore e toggle: indica quali elementi sono stati mostrati e quali di quelli registrati sono stati saltati, e perché.</translation>
    </message>
    <message>
        <source>With hide, hide-all and toggle: hide also in a Desktop folder that a sync client syncs without hidden files.</source>
        <translation>Con hide, hide-all e toggle: nasconde anche in una cartella Scrivania che un client di sincronizzazione sincronizza senza i file nascosti.</translation>
    </message>
    <message>
        <source>list, hide, show, hide-all, show-all, restore, toggle or watch-sharing.</source>
        <translation>list, hide, show, hide-all, show-all, restore, toggle o watch-sharing.</translation>
    </message>
    <message>
        <source>A file name on the Desktop (hide and show).</source>
        <translation>Un nome di file sulla Scrivania (hide e show).</translation>
    </message>
    <message>
        <source>no command given (list, hide, show, hide-all, show-all, restore, toggle, watch-sharing).</source>
        <translation>nessun comando indicato (list, hide, show, hide-all, show-all, restore, toggle, watch-sharing).</translation>
    </message>
    <message>
        <source>--desktop needs a folder.</source>
        <translation>--desktop richiede una cartella.</translation>
    </message>
    <message>
        <source>--completion-names takes hide or show, nothing else.</source>
        <translation>--completion-names accetta hide o show, nient&apos;altro.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;.</source>
        <translation>comando sconosciuto &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--json goes with list only.</source>
        <translation>--json si usa solo con list.</translation>
    </message>
    <message>
        <source>--verbose goes with restore and toggle only.</source>
        <translation>--verbose si usa solo con restore e toggle.</translation>
    </message>
    <message>
        <source>%1 takes no NAME.</source>
        <extracomment>%1 is a command such as &quot;list&quot;; NAME is the argument&apos;s name in the help.</extracomment>
        <translation>%1 non accetta alcun NAME.</translation>
    </message>
    <message>
        <source>%1 needs at least one NAME.</source>
        <translation>%1 richiede almeno un NAME.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name on the Desktop (a NAME has no &quot;/&quot; and is not empty, &quot;.&quot; or &quot;..&quot;); nothing was changed.</source>
        <translation>&quot;%1&quot; non è un nome di file sulla Scrivania (un NAME non contiene &quot;/&quot; e non è vuoto, &quot;.&quot; o &quot;..&quot;); non è stato cambiato nulla.</translation>
    </message>
    <message>
        <source>--force goes with hide, hide-all and toggle only.</source>
        <translation>--force si usa solo con hide, hide-all e toggle.</translation>
    </message>
</context>
<context>
    <name>SharingAutoHide</name>
    <message>
        <source>%1 Nothing was hidden.</source>
        <extracomment>%1 says why hiding in this Desktop folder deletes the items elsewhere.</extracomment>
        <translation>%1 Non è stato nascosto nulla.</translation>
    </message>
</context>
<context>
    <name>WatchSharing</name>
    <message>
        <source>sharing started: hid 1 item</source>
        <translation>condivisione iniziata: nascosto 1 elemento</translation>
    </message>
    <message numerus="yes">
        <source>sharing started: hid %n items</source>
        <translation>
            <numerusform>condivisione iniziata: nascosto %n elemento</numerusform>
            <numerusform>condivisione iniziata: nascosti %n elementi</numerusform>
        </translation>
    </message>
    <message>
        <source>sharing started: nothing is shown on the Desktop, nothing hidden</source>
        <translation>condivisione iniziata: sulla Scrivania non è mostrato nulla, niente nascosto</translation>
    </message>
    <message>
        <source>sharing ended: the Desktop comes back in %1 s unless another share starts</source>
        <translation>condivisione terminata: la Scrivania torna tra %1 s, a meno che non inizi un&apos;altra condivisione</translation>
    </message>
    <message>
        <source>sharing ended</source>
        <translation>condivisione terminata</translation>
    </message>
    <message>
        <source>restored: showed 1 item</source>
        <translation>ripristinato: mostrato 1 elemento</translation>
    </message>
    <message numerus="yes">
        <source>restored: showed %n items</source>
        <translation>
            <numerusform>ripristinato: mostrato %n elemento</numerusform>
            <numerusform>ripristinato: mostrati %n elementi</numerusform>
        </translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Errore: %1</translation>
    </message>
    <message>
        <source>Error: cannot watch for screen sharing: %1</source>
        <translation>Errore: impossibile sorvegliare la condivisione dello schermo: %1</translation>
    </message>
    <message>
        <source>PipeWire is back: watching for screen sharing again.</source>
        <translation>PipeWire è tornato: di nuovo in ascolto della condivisione dello schermo.</translation>
    </message>
    <message>
        <source>watching for screen sharing (Desktop folder &quot;%1&quot;)</source>
        <translation>in ascolto della condivisione dello schermo (cartella Scrivania &quot;%1&quot;)</translation>
    </message>
</context>
</TS>
