<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BulkRename</name>
    <message>
        <source>There are no items.</source>
        <translation>Es gibt keine Elemente.</translation>
    </message>
    <message>
        <source>An item is missing.</source>
        <translation>Ein Element fehlt.</translation>
    </message>
</context>
<context>
    <name>DesktopItems</name>
    <message>
        <source>There is no item.</source>
        <translation>Das Element gibt es nicht.</translation>
    </message>
</context>
<context>
    <name>DesktopRestore</name>
    <message>
        <source>cannot tell whether it is the item &quot;Hide all&quot; hid: its file system has another device number now; show it by hand if it is</source>
        <translation>kann nicht feststellen, ob es das Element ist, das „Alle ausblenden“ ausgeblendet hat: sein Dateisystem hat jetzt eine andere Gerätenummer; blenden Sie es von Hand ein, wenn es das ist</translation>
    </message>
</context>
<context>
    <name>HideRecord</name>
    <message>
        <source>is damaged: %1</source>
        <extracomment>Completes &quot;The record of the last &quot;Hide all&quot;, &quot;FILE&quot;, ...; it was left alone.&quot;: %1 says what is wrong in the file.</extracomment>
        <translation>ist beschädigt: %1</translation>
    </message>
    <message>
        <source>an item is not written as Hushtray writes it</source>
        <extracomment>What is wrong in a damaged record file, after &quot;is damaged: &quot;.</extracomment>
        <translation>ein Element ist nicht so geschrieben, wie Hushtray es schreibt</translation>
    </message>
    <message>
        <source>a hidden name is not encoded as Hushtray writes it</source>
        <translation>ein ausgeblendeter Name ist nicht so kodiert, wie Hushtray ihn schreibt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of an item that &quot;Hide all&quot; hid in that folder</source>
        <translation>&quot;%1&quot; ist nicht der Name eines Elements, das „Alle ausblenden“ in diesem Ordner ausgeblendet hat</translation>
    </message>
    <message>
        <source>the inode number of &quot;%1&quot; is not a number</source>
        <translation>die Inode-Nummer von &quot;%1&quot; ist keine Zahl</translation>
    </message>
    <message>
        <source>a run is not written as Hushtray writes it</source>
        <translation>ein Durchlauf ist nicht so geschrieben, wie Hushtray ihn schreibt</translation>
    </message>
    <message>
        <source>a run has no id, reason or end mark</source>
        <translation>ein Durchlauf hat keine Kennung, keinen Anlass oder keine Endmarke</translation>
    </message>
    <message>
        <source>a run has no list of hidden names</source>
        <translation>ein Durchlauf hat keine Liste ausgeblendeter Namen</translation>
    </message>
    <message>
        <source>The record of the last &quot;Hide all&quot;, &quot;%1&quot;, %2; it was left alone. Move it away to start a new record.</source>
        <extracomment>%1 is the record file, %2 what it is or has (a text of its own).</extracomment>
        <translation>Die Aufzeichnung des letzten „Alle ausblenden“, &quot;%1&quot;, %2; sie wurde unverändert gelassen. Verschieben Sie sie, um eine neue Aufzeichnung zu beginnen.</translation>
    </message>
    <message>
        <source>Cannot keep the record of the last &quot;Hide all&quot; in &quot;%1&quot;: %2</source>
        <extracomment>%1 is the record file, %2 why it cannot be kept.</extracomment>
        <translation>Die Aufzeichnung des letzten „Alle ausblenden“ kann nicht in &quot;%1&quot; gespeichert werden: %2</translation>
    </message>
    <message>
        <source>is not a Hushtray record (no JSON object)</source>
        <extracomment>Completes &quot;The record of the last &quot;Hide all&quot;, &quot;FILE&quot;, ...; it was left alone.&quot;: says what the record file is or has.</extracomment>
        <translation>ist keine Aufzeichnung von Hushtray (kein JSON-Objekt)</translation>
    </message>
    <message>
        <source>is not a Hushtray record</source>
        <translation>ist keine Aufzeichnung von Hushtray</translation>
    </message>
    <message>
        <source>it has no record version</source>
        <translation>hat keine Aufzeichnungsversion</translation>
    </message>
    <message>
        <source>has the record version %1, which this Hushtray (version %2) does not know</source>
        <translation>hat die Aufzeichnungsversion %1, die dieses Hushtray (Version %2) nicht kennt</translation>
    </message>
    <message>
        <source>it names no Desktop folder</source>
        <translation>nennt keinen Schreibtischordner</translation>
    </message>
    <message>
        <source>belongs to the folder &quot;%1&quot;, not to &quot;%2&quot;</source>
        <translation>gehört zum Ordner &quot;%1&quot;, nicht zu &quot;%2&quot;</translation>
    </message>
    <message>
        <source>it has no list of hidden names</source>
        <translation>hat keine Liste ausgeblendeter Namen</translation>
    </message>
    <message>
        <source>it has no list of runs</source>
        <translation>hat keine Liste von Durchläufen</translation>
    </message>
    <message>
        <source>is a symbolic link</source>
        <extracomment>Completes &quot;The record of the last &quot;Hide all&quot;, &quot;FILE&quot;, ...; it was left alone.&quot;: says what the record file is or has.</extracomment>
        <translation>ist eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>another Hushtray is writing the record</source>
        <extracomment>Why the record cannot be kept, after &quot;Cannot keep the record of the last &quot;Hide all&quot; in &quot;FILE&quot;: &quot;.</extracomment>
        <translation>ein anderes Hushtray schreibt gerade die Aufzeichnung</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no hidden name</source>
        <extracomment>Why the record cannot be kept, after &quot;Cannot keep the record of the last &quot;Hide all&quot; in &quot;FILE&quot;: &quot;.</extracomment>
        <translation>&quot;%1&quot; ist kein ausgeblendeter Name</translation>
    </message>
    <message>
        <source>cannot mark the run as under way</source>
        <translation>der Durchlauf kann nicht als laufend markiert werden</translation>
    </message>
    <message>
        <source>what tells &quot;%1&quot; from other items is not written as Hushtray writes it</source>
        <extracomment>What is wrong in a damaged record file, after &quot;is damaged: &quot;.</extracomment>
        <translation>was &quot;%1&quot; von anderen Elementen unterscheidet, ist nicht so geschrieben, wie Hushtray es schreibt</translation>
    </message>
</context>
<context>
    <name>HidingWarnings</name>
    <message>
        <source>The desktop (%1) shows hidden files: hiding changes nothing you can see.</source>
        <translation>Die Arbeitsfläche (%1) zeigt versteckte Dateien an: Ausblenden ändert nichts Sichtbares.</translation>
    </message>
    <message>
        <source>The Desktop folder &quot;%1&quot; is in the %2 folder &quot;%3&quot;, which is synced without hidden files: every item hidden there is deleted on the server and on your other devices until it is shown again.</source>
        <translation>Der Schreibtischordner &quot;%1&quot; liegt im %2-Ordner &quot;%3&quot;, der ohne versteckte Dateien synchronisiert wird: Jedes dort ausgeblendete Element wird auf dem Server und auf Ihren anderen Geräten gelöscht, bis es wieder eingeblendet wird.</translation>
    </message>
    <message>
        <source>The desktop (%1) shows hidden files, as GTK&apos;s setting org.gtk.Settings.FileChooser show-hidden says: hiding changes nothing you can see. Ctrl+H in a file dialog switches the setting off.</source>
        <translation>Die Arbeitsfläche (%1) zeigt versteckte Dateien an, wie es GTKs Einstellung org.gtk.Settings.FileChooser show-hidden vorgibt: Ausblenden ändert nichts Sichtbares. Strg+H in einem Dateidialog schaltet die Einstellung aus.</translation>
    </message>
</context>
<context>
    <name>HushCtl</name>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos;.</source>
        <extracomment>%1 is the program name (hushctl), %2 what is wrong with the command line.</extracomment>
        <translation>%1: %2
Versuchen Sie &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>there is no item &quot;%1&quot; in the Desktop folder &quot;%2&quot;; nothing was changed.</source>
        <translation>im Schreibtischordner &quot;%2&quot; gibt es kein Element &quot;%1&quot;; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is never listed (names containing &quot;.$&quot;, &quot;.DS_&quot; or &quot;.app&quot; are left alone); nothing was changed.</source>
        <translation>&quot;%1&quot; wird nie aufgeführt (Namen mit &quot;.$&quot;, &quot;.DS_&quot; oder &quot;.app&quot; bleiben unberührt); es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is now &quot;%2&quot;, which is still hidden: its name still begins with a dot.</source>
        <translation>&quot;%1&quot; heißt jetzt &quot;%2&quot; und ist weiterhin ausgeblendet: Der Name beginnt noch immer mit einem Punkt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is shown already; the hidden item &quot;%2&quot; cannot be shown while &quot;%1&quot; has its name.</source>
        <translation>&quot;%1&quot; ist bereits eingeblendet; das ausgeblendete Element &quot;%2&quot; kann nicht eingeblendet werden, solange &quot;%1&quot; seinen Namen trägt.</translation>
    </message>
    <message>
        <source>nothing to restore: no &quot;Hide all&quot; is recorded for the Desktop folder &quot;%1&quot;.</source>
        <translation>nichts wiederherzustellen: Für den Schreibtischordner &quot;%1&quot; ist kein „Alle ausblenden“ aufgezeichnet.</translation>
    </message>
    <message>
        <source>shown &quot;%1&quot;</source>
        <translation>eingeblendet: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>skipped &quot;%1&quot;: %2</source>
        <translation>übersprungen: &quot;%1&quot;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n recorded item(s) of a &quot;Hide all&quot; still under way were left as they are; restore again once it has ended.</source>
        <translation>
            <numerusform>%n aufgezeichnetes Element eines noch laufenden „Alle ausblenden“ wurde unverändert gelassen; stellen Sie erneut wieder her, sobald es beendet ist.</numerusform>
            <numerusform>%n aufgezeichnete Elemente eines noch laufenden „Alle ausblenden“ wurden unverändert gelassen; stellen Sie erneut wieder her, sobald es beendet ist.</numerusform>
        </translation>
    </message>
    <message>
        <source>Error: not shown &quot;%1&quot;: %2</source>
        <translation>Fehler: nicht eingeblendet: &quot;%1&quot;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n recorded item(s) could not be shown; they stay recorded for a later restore.</source>
        <translation>
            <numerusform>%n aufgezeichnetes Element konnte nicht eingeblendet werden; es bleibt für eine spätere Wiederherstellung aufgezeichnet.</numerusform>
            <numerusform>%n aufgezeichnete Elemente konnten nicht eingeblendet werden; sie bleiben für eine spätere Wiederherstellung aufgezeichnet.</numerusform>
        </translation>
    </message>
    <message>
        <source>it was shown again since the &quot;Hide all&quot; (or that &quot;Hide all&quot; ended before hiding it)</source>
        <extracomment>Why restore left a recorded item as it is, after &quot;skipped &quot;NAME&quot;: &quot;.</extracomment>
        <translation>es wurde seit dem „Alle ausblenden“ wieder eingeblendet (oder dieses „Alle ausblenden“ endete, bevor es ausgeblendet wurde)</translation>
    </message>
    <message>
        <source>another item has taken its name since the &quot;Hide all&quot;</source>
        <translation>ein anderes Element hat seit dem „Alle ausblenden“ seinen Namen übernommen</translation>
    </message>
    <message>
        <source>it was renamed or deleted since the &quot;Hide all&quot;</source>
        <translation>es wurde seit dem „Alle ausblenden“ umbenannt oder gelöscht</translation>
    </message>
    <message>
        <source>Error: skipped &quot;%1&quot;: %2</source>
        <translation>Fehler: übersprungen: &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1 Nothing was hidden. Say yes once to &quot;Hide all&quot; in the Hushtray panel, or run the command again with --force.</source>
        <extracomment>%1 says why hiding in this Desktop folder deletes the items elsewhere.</extracomment>
        <translation>%1 Es wurde nichts ausgeblendet. Bestätigen Sie „Alle ausblenden“ einmal im Hushtray-Fenster, oder führen Sie den Befehl erneut mit --force aus.</translation>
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
        <translation>Blendet die Elemente auf Ihrem Schreibtisch aus und ein, indem ein führender &quot;.&quot; vor ihren Dateinamen gesetzt oder entfernt wird.

Befehle:
  list         Eine Zeile je Schreibtischelement: visible oder hidden, file oder
               folder, Name (wo nötig so angeführt, wie die Shell ihn liest).
  hide NAME... Die genannten Elemente ausblenden (NAME mit oder ohne
               führenden Punkt).
  show NAME... Die genannten Elemente einblenden.
  hide-all     Jedes aufgeführte Element ausblenden und aufzeichnen, welche.
  show-all     Jedes aufgeführte Element einblenden.
  restore      Genau die Elemente wieder einblenden, die die aufgezeichneten
               „Alle ausblenden“ ausgeblendet haben (zuvor ausgeblendete bleiben
               ausgeblendet), dann die Aufzeichnung vergessen.
  toggle       restore, wenn ein „Alle ausblenden“ aufgezeichnet ist, sonst
               hide-all.
  watch-sharing
               Im Vordergrund bleiben: jedes eingeblendete Element ausblenden,
               solange der Bildschirm freigegeben ist, und 4 s nach dem Ende der
               Freigabe wieder einblenden. Braucht PipeWire (endet ohne es
               mit 1); Strg+C beendet.

Namen mit &quot;.$&quot;, &quot;.DS_&quot; oder &quot;.app&quot; werden nie aufgeführt oder geändert.
Die Aufzeichnung von „Alle ausblenden“ wird je Schreibtischordner in
$XDG_STATE_HOME/hushtray (standardmäßig ~/.local/state/hushtray) gespeichert,
ebenso die Symbolpositionen ausgeblendeter Elemente auf Arbeitsflächen, die sie
vergessen (pcmanfm-qt, xfdesktop).
Zeigt die Arbeitsfläche versteckte Dateien an, sagen die Befehle zum Ausblenden
das auf der Standardfehlerausgabe.
Ein Schreibtisch in einem Nextcloud- oder ownCloud-Ordner, der ohne versteckte
Dateien synchronisiert wird, wird nicht ausgeblendet (ein ausgeblendetes Element
würde auf dem Server gelöscht), bis „Alle ausblenden“ im Fenster einmal
bestätigt wurde oder --force angegeben ist.
Rückgabewert: 0 Erfolg (auch wenn restore nichts Aufgezeichnetes findet: ein
Hinweis auf der Standardfehlerausgabe), 1 ein Vorgang ist fehlgeschlagen
(&quot;Fehler&quot; auf der Standardfehlerausgabe), 2 ein Aufruffehler oder ein
Schreibtischordner, der nicht verwendet werden kann.</translation>
    </message>
    <message>
        <source>With list: a JSON array of {displayName, fileName, visible, folder}.</source>
        <translation>Mit list: ein JSON-Array aus {displayName, fileName, visible, folder}.</translation>
    </message>
    <message>
        <source>Use the folder &lt;DIR&gt; as the Desktop.</source>
        <translation>Den Ordner &lt;DIR&gt; als Schreibtisch verwenden.</translation>
    </message>
    <message>
        <source>With restore and toggle: say which items were shown and which recorded ones were skipped, and why.</source>
        <translation>Mit restore und toggle: angeben, welche Elemente eingeblendet und welche aufgezeichneten übersprungen wurden, und warum.</translation>
    </message>
    <message>
        <source>With hide, hide-all and toggle: hide also in a Desktop folder that a sync client syncs without hidden files.</source>
        <translation>Mit hide, hide-all und toggle: auch in einem Schreibtischordner ausblenden, den ein Sync-Client ohne versteckte Dateien synchronisiert.</translation>
    </message>
    <message>
        <source>list, hide, show, hide-all, show-all, restore, toggle or watch-sharing.</source>
        <translation>list, hide, show, hide-all, show-all, restore, toggle oder watch-sharing.</translation>
    </message>
    <message>
        <source>A file name on the Desktop (hide and show).</source>
        <translation>Ein Dateiname auf dem Schreibtisch (hide und show).</translation>
    </message>
    <message>
        <source>no command given (list, hide, show, hide-all, show-all, restore, toggle, watch-sharing).</source>
        <translation>kein Befehl angegeben (list, hide, show, hide-all, show-all, restore, toggle, watch-sharing).</translation>
    </message>
    <message>
        <source>--desktop needs a folder.</source>
        <translation>--desktop braucht einen Ordner.</translation>
    </message>
    <message>
        <source>--completion-names takes hide or show, nothing else.</source>
        <translation>--completion-names nimmt hide oder show, sonst nichts.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;.</source>
        <translation>unbekannter Befehl &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--json goes with list only.</source>
        <translation>--json gibt es nur mit list.</translation>
    </message>
    <message>
        <source>--verbose goes with restore and toggle only.</source>
        <translation>--verbose gibt es nur mit restore und toggle.</translation>
    </message>
    <message>
        <source>%1 takes no NAME.</source>
        <extracomment>%1 is a command such as &quot;list&quot;; NAME is the argument&apos;s name in the help.</extracomment>
        <translation>%1 nimmt keinen NAME.</translation>
    </message>
    <message>
        <source>%1 needs at least one NAME.</source>
        <translation>%1 braucht mindestens einen NAME.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name on the Desktop (a NAME has no &quot;/&quot; and is not empty, &quot;.&quot; or &quot;..&quot;); nothing was changed.</source>
        <translation>&quot;%1&quot; ist kein Dateiname auf dem Schreibtisch (ein NAME enthält kein &quot;/&quot; und ist weder leer noch &quot;.&quot; oder &quot;..&quot;); es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>--force goes with hide, hide-all and toggle only.</source>
        <translation>--force gibt es nur mit hide, hide-all und toggle.</translation>
    </message>
</context>
<context>
    <name>SharingAutoHide</name>
    <message>
        <source>%1 Nothing was hidden.</source>
        <extracomment>%1 says why hiding in this Desktop folder deletes the items elsewhere.</extracomment>
        <translation>%1 Es wurde nichts ausgeblendet.</translation>
    </message>
</context>
<context>
    <name>WatchSharing</name>
    <message>
        <source>sharing started: hid 1 item</source>
        <translation>Freigabe begonnen: 1 Element ausgeblendet</translation>
    </message>
    <message numerus="yes">
        <source>sharing started: hid %n items</source>
        <translation>
            <numerusform>Freigabe begonnen: %n Element ausgeblendet</numerusform>
            <numerusform>Freigabe begonnen: %n Elemente ausgeblendet</numerusform>
        </translation>
    </message>
    <message>
        <source>sharing started: nothing is shown on the Desktop, nothing hidden</source>
        <translation>Freigabe begonnen: Auf dem Schreibtisch ist nichts eingeblendet, nichts ausgeblendet</translation>
    </message>
    <message>
        <source>sharing ended: the Desktop comes back in %1 s unless another share starts</source>
        <translation>Freigabe beendet: Der Schreibtisch kommt in %1 s zurück, sofern keine neue Freigabe beginnt</translation>
    </message>
    <message>
        <source>sharing ended</source>
        <translation>Freigabe beendet</translation>
    </message>
    <message>
        <source>restored: showed 1 item</source>
        <translation>wiederhergestellt: 1 Element eingeblendet</translation>
    </message>
    <message numerus="yes">
        <source>restored: showed %n items</source>
        <translation>
            <numerusform>wiederhergestellt: %n Element eingeblendet</numerusform>
            <numerusform>wiederhergestellt: %n Elemente eingeblendet</numerusform>
        </translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Error: cannot watch for screen sharing: %1</source>
        <translation>Fehler: Bildschirmfreigabe kann nicht überwacht werden: %1</translation>
    </message>
    <message>
        <source>PipeWire is back: watching for screen sharing again.</source>
        <translation>PipeWire ist zurück: Bildschirmfreigabe wird wieder überwacht.</translation>
    </message>
    <message>
        <source>watching for screen sharing (Desktop folder &quot;%1&quot;)</source>
        <translation>Bildschirmfreigabe wird überwacht (Schreibtischordner &quot;%1&quot;)</translation>
    </message>
</context>
</TS>
