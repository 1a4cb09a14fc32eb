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
            <translation>L'elemento non c'è.</translation>
        </message>
    </context>
    <context>
        <name>HideRecord</name>
        <message>
            <source>is damaged: %1</source>
            <extracomment>Completes "The record of the last "Hide all", "FILE", ...; it was left alone.": %1 says what is wrong in the file.</extracomment>
            <translation>è danneggiato: %1</translation>
        </message>
        <message>
            <source>an item is not written as Hushtray writes it</source>
            <extracomment>What is wrong in a damaged record file, after "is damaged: ".</extracomment>
            <translation>un elemento non è scritto come lo scrive Hushtray</translation>
        </message>
        <message>
            <source>a hidden name is not encoded as Hushtray writes it</source>
            <translation>un nome nascosto non è codificato come lo scrive Hushtray</translation>
        </message>
        <message>
            <source>"%1" is not the name of an item that "Hide all" hid in that folder</source>
            <translation>"%1" non è il nome di un elemento che "Nascondi tutto" ha nascosto in quella cartella</translation>
        </message>
        <message>
            <source>the inode number of "%1" is not a number</source>
            <translation>il numero di inode di "%1" non è un numero</translation>
        </message>
        <message>
            <source>a run is not written as Hushtray writes it</source>
            <translation>un'esecuzione non è scritta come la scrive Hushtray</translation>
        </message>
        <message>
            <source>a run has no id, reason or end mark</source>
            <translation>un'esecuzione non ha identificativo, motivo o segno di fine</translation>
        </message>
        <message>
            <source>a run has no list of hidden names</source>
            <translation>un'esecuzione non ha un elenco di nomi nascosti</translation>
        </message>
        <message>
            <source>The record of the last "Hide all", "%1", %2; it was left alone. Move it away to start a new record.</source>
            <extracomment>%1 is the record file, %2 what it is or has (a text of its own).</extracomment>
            <translation>Il registro dell'ultimo "Nascondi tutto", "%1", %2; è stato lasciato com'è. Spostalo altrove per iniziare un nuovo registro.</translation>
        </message>
        <message>
            <source>Cannot keep the record of the last "Hide all" in "%1": %2</source>
            <extracomment>%1 is the record file, %2 why it cannot be kept.</extracomment>
            <translation>Impossibile conservare il registro dell'ultimo "Nascondi tutto" in "%1": %2</translation>
        </message>
        <message>
            <source>is not a Hushtray record (no JSON object)</source>
            <extracomment>Completes "The record of the last "Hide all", "FILE", ...; it was left alone.": says what the record file is or has.</extracomment>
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
            <source>belongs to the folder "%1", not to "%2"</source>
            <translation>appartiene alla cartella "%1", non a "%2"</translation>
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
            <extracomment>Completes "The record of the last "Hide all", "FILE", ...; it was left alone.": says what the record file is or has.</extracomment>
            <translation>è un collegamento simbolico</translation>
        </message>
        <message>
            <source>another Hushtray is writing the record</source>
            <extracomment>Why the record cannot be kept, after "Cannot keep the record of the last "Hide all" in "FILE": ".</extracomment>
            <translation>un altro Hushtray sta scrivendo il registro</translation>
        </message>
        <message>
            <source>cannot be read (%1)</source>
            <translation>non può essere letto (%1)</translation>
        </message>
        <message>
            <source>"%1" is no hidden name</source>
            <extracomment>Why the record cannot be kept, after "Cannot keep the record of the last "Hide all" in "FILE": ".</extracomment>
            <translation>"%1" non è un nome nascosto</translation>
        </message>
        <message>
            <source>cannot mark the run as under way</source>
            <translation>impossibile segnare l'esecuzione come in corso</translation>
        </message>
    </context>
    <context>
        <name>HidingWarnings</name>
        <message>
            <source>The desktop (%1) shows hidden files: hiding changes nothing you can see.</source>
            <translation>Il desktop (%1) mostra i file nascosti: nascondere non cambia nulla di ciò che vedi.</translation>
        </message>
        <message>
            <source>The Desktop folder "%1" is in the %2 folder "%3", which is synced without hidden files: every item hidden there is deleted on the server and on your other devices until it is shown again.</source>
            <translation>La cartella Scrivania "%1" si trova nella cartella %2 "%3", che è sincronizzata senza i file nascosti: ogni elemento nascosto lì viene eliminato sul server e sugli altri tuoi dispositivi finché non viene mostrato di nuovo.</translation>
        </message>
    </context>
    <context>
        <name>HushCtl</name>
        <message>
            <source>%1: %2
Try '%1 --help'.</source>
            <extracomment>%1 is the program name (hushctl), %2 what is wrong with the command line.</extracomment>
            <translation>%1: %2
Prova '%1 --help'.</translation>
        </message>
        <message>
            <source>Error: %1</source>
            <translation>Errore: %1</translation>
        </message>
        <message>
            <source>there is no item "%1" in the Desktop folder "%2"; nothing was changed.</source>
            <translation>nella cartella Scrivania "%2" non c'è alcun elemento "%1"; non è stato cambiato nulla.</translation>
        </message>
        <message>
            <source>"%1" is never listed (names containing ".$", ".DS_" or ".app" are left alone); nothing was changed.</source>
            <translation>"%1" non viene mai elencato (i nomi che contengono ".$", ".DS_" o ".app" sono lasciati stare); non è stato cambiato nulla.</translation>
        </message>
        <message>
            <source>"%1" is now "%2", which is still hidden: its name still begins with a dot.</source>
            <translation>"%1" ora è "%2", che è ancora nascosto: il suo nome inizia ancora con un punto.</translation>
        </message>
        <message>
            <source>"%1" is shown already; the hidden item "%2" cannot be shown while "%1" has its name.</source>
            <translation>"%1" è già mostrato; l'elemento nascosto "%2" non può essere mostrato finché "%1" ha il suo nome.</translation>
        </message>
        <message>
            <source>nothing to restore: no "Hide all" is recorded for the Desktop folder "%1".</source>
            <translation>niente da ripristinare: nessun "Nascondi tutto" è registrato per la cartella Scrivania "%1".</translation>
        </message>
        <message>
            <source>shown "%1"</source>
            <translation>mostrato "%1"</translation>
        </message>
        <message>
            <source>skipped "%1": %2</source>
            <translation>saltato "%1": %2</translation>
        </message>
        <message numerus="yes">
            <source>%n recorded item(s) of a "Hide all" still under way were left as they are; restore again once it has ended.</source>
            <translation>
                <numerusform>%n elemento registrato di un "Nascondi tutto" ancora in corso è stato lasciato com'è; ripristina di nuovo quando sarà terminato.</numerusform>
                <numerusform>%n elementi registrati di un "Nascondi tutto" ancora in corso sono stati lasciati come sono; ripristina di nuovo quando sarà terminato.</numerusform>
            </translation>
        </message>
        <message>
            <source>Error: not shown "%1": %2</source>
            <translation>Errore: non mostrato "%1": %2</translation>
        </message>
        <message numerus="yes">
            <source>%n recorded item(s) could not be shown; they stay recorded for a later restore.</source>
            <translation>
                <numerusform>Non è stato possibile mostrare %n elemento registrato; resta registrato per un ripristino successivo.</numerusform>
                <numerusform>Non è stato possibile mostrare %n elementi registrati; restano registrati per un ripristino successivo.</numerusform>
            </translation>
        </message>
        <message>
            <source>it was shown again since the "Hide all" (or that "Hide all" ended before hiding it)</source>
            <extracomment>Why restore left a recorded item as it is, after "skipped "NAME": ".</extracomment>
            <translation>è stato mostrato di nuovo dopo il "Nascondi tutto" (oppure quel "Nascondi tutto" è terminato prima di nasconderlo)</translation>
        </message>
        <message>
            <source>another item has taken its name since the "Hide all"</source>
            <translation>un altro elemento ha preso il suo nome dopo il "Nascondi tutto"</translation>
        </message>
        <message>
            <source>it was renamed or deleted since the "Hide all"</source>
            <translation>è stato rinominato o eliminato dopo il "Nascondi tutto"</translation>
        </message>
        <message>
            <source>Error: skipped "%1": %2</source>
            <translation>Errore: saltato "%1": %2</translation>
        </message>
        <message>
            <source>%1 Nothing was hidden. Say yes once to "Hide all" in the Hushtray panel, or run the command again with --force.</source>
            <extracomment>%1 says why hiding in this Desktop folder deletes the items elsewhere.</extracomment>
            <translation>%1 Non è stato nascosto nulla. Rispondi sì una volta a "Nascondi tutto" nel pannello di Hushtray, oppure esegui di nuovo il comando con --force.</translation>
        </message>
        <message>
            <source>Hides and shows the items on your Desktop by adding or removing a leading "." on their file names.

Commands:
  list         One line per Desktop item: visible or hidden, file or folder, name
               (quoted as the shell reads it where it needs to be).
  hide NAME... Hide the named items (NAME with or without its leading dot).
  show NAME... Show the named items.
  hide-all     Hide every listed item, recording which ones it hid.
  show-all     Show every listed item.
  restore      Show again exactly the items the recorded "Hide all" runs hid
               (items hidden before stay hidden), then forget the record.
  toggle       restore when a "Hide all" is recorded, else hide-all.
  watch-sharing
               Stay in the foreground: hide every shown item while the screen
               is shared, and show those again 4 s after sharing ends. Needs
               PipeWire (exits 1 without it); Ctrl+C stops.

Names containing ".$", ".DS_" or ".app" are never listed nor changed.
The record of "Hide all" is kept per Desktop folder in
$XDG_STATE_HOME/hushtray (by default ~/.local/state/hushtray), and so are the
icon places of hidden items on desktops that forget them (pcmanfm-qt, xfdesktop).
When the desktop shows hidden files, hiding commands say so on standard error.
A Desktop inside a Nextcloud or ownCloud folder synced without hidden files
is not hidden into (a hidden item would be deleted on the server) until
"Hide all" in the panel was confirmed once, or --force is given.
Exit status: 0 success (also when restore finds nothing recorded: a note on
standard error), 1 an operation failed ("Error" on standard error), 2 a usage
error or a Desktop folder that cannot be used.</source>
            <translation>Nasconde e mostra gli elementi della Scrivania aggiungendo o togliendo un "." iniziale ai loro nomi di file.

Comandi:
  list         Una riga per elemento della Scrivania: visible o hidden, file o
               folder, nome (tra virgolette come le legge la shell, dove serve).
  hide NAME... Nasconde gli elementi indicati (NAME con o senza il punto
               iniziale).
  show NAME... Mostra gli elementi indicati.
  hide-all     Nasconde ogni elemento elencato, registrando quali ha nascosto.
  show-all     Mostra ogni elemento elencato.
  restore      Mostra di nuovo esattamente gli elementi nascosti dai "Nascondi
               tutto" registrati (quelli nascosti prima restano nascosti), poi
               dimentica il registro.
  toggle       restore quando è registrato un "Nascondi tutto", altrimenti
               hide-all.
  watch-sharing
               Resta in primo piano: nasconde ogni elemento mostrato mentre lo
               schermo è condiviso, e li mostra di nuovo 4 s dopo la fine della
               condivisione. Richiede PipeWire (senza esce con 1); Ctrl+C ferma.

I nomi che contengono ".$", ".DS_" o ".app" non vengono mai elencati né
cambiati.
Il registro di "Nascondi tutto" è conservato per ogni cartella Scrivania in
$XDG_STATE_HOME/hushtray (di norma ~/.local/state/hushtray), come pure le
posizioni delle icone degli elementi nascosti sui desktop che le dimenticano
(pcmanfm-qt, xfdesktop).
Quando il desktop mostra i file nascosti, i comandi che nascondono lo dicono
sullo standard error.
In una Scrivania dentro una cartella Nextcloud o ownCloud sincronizzata senza i
file nascosti non si nasconde nulla (un elemento nascosto verrebbe eliminato sul
server) finché "Nascondi tutto" non è stato confermato una volta nel pannello,
o finché non si indica --force.
Stato di uscita: 0 successo (anche quando restore non trova nulla di registrato:
una nota sullo standard error), 1 un'operazione non è riuscita ("Errore" sullo
standard error), 2 un errore d'uso o una cartella Scrivania non utilizzabile.</translation>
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
            <translation>--completion-names accetta hide o show, nient'altro.</translation>
        </message>
        <message>
            <source>unknown command "%1".</source>
            <translation>comando sconosciuto "%1".</translation>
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
            <extracomment>%1 is a command such as "list"; NAME is the argument's name in the help.</extracomment>
            <translation>%1 non accetta alcun NAME.</translation>
        </message>
        <message>
            <source>%1 needs at least one NAME.</source>
            <translation>%1 richiede almeno un NAME.</translation>
        </message>
        <message>
            <source>"%1" is not a file name on the Desktop (a NAME has no "/" and is not empty, "." or ".."); nothing was changed.</source>
            <translation>"%1" non è un nome di file sulla Scrivania (un NAME non contiene "/" e non è vuoto, "." o ".."); non è stato cambiato nulla.</translation>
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
            <translation>condivisione terminata: la Scrivania torna tra %1 s, a meno che non inizi un'altra condivisione</translation>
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
            <source>watching for screen sharing (Desktop folder "%1")</source>
            <translation>in ascolto della condivisione dello schermo (cartella Scrivania "%1")</translation>
        </message>
    </context>
</TS>
