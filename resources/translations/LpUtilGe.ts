<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CalibrateProgress</name>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Sensor 1, before:</source>
        <translation>Sensor 1, davor:</translation>
    </message>
    <message>
        <source>Sensor 1, after:</source>
        <translation>Sensor 1, danach:</translation>
    </message>
    <message>
        <source>Sensor 2, before:</source>
        <translation>Sensor 2, davor:</translation>
    </message>
    <message>
        <source>Sensor 2, after:</source>
        <translation>Sensor 2, danach:</translation>
    </message>
    <message>
        <source>Last pass:</source>
        <translation>Letzter Durchgang:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Right to left&lt;/b&gt;</source>
        <translation>&lt;b&gt;Von rechts nach links&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Left to right&lt;/b&gt;</source>
        <translation>&lt;b&gt;Von links nach rechts&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Sensor 1</source>
        <translation>Sensor 1</translation>
    </message>
    <message>
        <source>Sensor 1, right to left</source>
        <translation>Sensor 1, von rechts nach links</translation>
    </message>
    <message>
        <source>Sensor 1, left to right</source>
        <translation>Sensor 1, von links nach rechts</translation>
    </message>
    <message>
        <source>Sensor 2</source>
        <translation>Sensor 2</translation>
    </message>
    <message>
        <source>Sensor 2, right to left</source>
        <translation>Sensor 2, von rechts nach links</translation>
    </message>
    <message>
        <source>Sensor 2, left to right</source>
        <translation>Sensor 2, von links nach rechts</translation>
    </message>
    <message>
        <source>Bits:</source>
        <translation>Bits:</translation>
    </message>
    <message>
        <source>Move the carriage slowly across the whole bed, once in each direction. The bars show how well each sensor sees the needles.</source>
        <translation>Schieben Sie den Schlitten langsam über das ganze Nadelbett, einmal in jede Richtung. Die Balken zeigen, wie gut jeder Sensor die Nadeln erkennt.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>(c)End the measurement; the dialog closes after the pass under way.</source>
        <translation>(c)Die Messung beenden; der Dialog schließt nach dem laufenden Durchgang.</translation>
    </message>
    <message>
        <source>Box status:</source>
        <translation>Status der Box:</translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Right to Left</source>
        <translation>Von rechts nach links</translation>
    </message>
    <message>
        <source>Left to Right</source>
        <translation>Von links nach rechts</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Tarravelle - Configuration</source>
        <translation>Tarravelle - Konfiguration</translation>
    </message>
    <message>
        <source>Choose the serial port the TN7USB box is connected to, or type its name (such as ttyUSB0), then press OK.</source>
        <translation>Wählen Sie den seriellen Anschluss, an dem die TN7USB-Box hängt, oder tippen Sie seinen Namen ein (zum Beispiel ttyUSB0), und drücken Sie dann OK.</translation>
    </message>
    <message>
        <source>Serial &amp;ports:</source>
        <translation>Serielle &amp;Anschlüsse:</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>Serielle Anschlüsse</translation>
    </message>
    <message>
        <source>(p)The serial ports of this computer; choose the one the box is on, or sim for the built-in simulated box.</source>
        <translation>(p)Die seriellen Anschlüsse dieses Computers; wählen Sie den, an dem die Box hängt, oder sim für die eingebaute simulierte Box.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>A&amp;nschluss:</translation>
    </message>
    <message>
        <source>Specify the virtual com port the TN7USB is connected to</source>
        <translation>Geben Sie den virtuellen seriellen Anschluss an, mit dem die TN7USB verbunden ist</translation>
    </message>
    <message>
        <source>(s)Ask for the printer and its settings each time a dialog is printed.</source>
        <translation>(s)Vor jedem Ausdruck eines Dialogs nach dem Drucker und seinen Einstellungen fragen.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Die Hilfeseiten öffnen.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Übe&amp;r</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Die Version dieses Programms anzeigen.</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>(r)Look for serial ports again, for instance after plugging in the box.</source>
        <translation>(r)Erneut nach seriellen Anschlüssen suchen, zum Beispiel nachdem Sie die Box eingesteckt haben.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(o)Connect to the box on this port.</source>
        <translation>(o)Mit der Box an diesem Anschluss verbinden.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>(c)Quit without connecting.</source>
        <translation>(c)Beenden, ohne eine Verbindung herzustellen.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Language...</source>
        <translation>&amp;Sprache...</translation>
    </message>
    <message>
        <source>(l)Choose the language of the program.</source>
        <translation>(l)Die Sprache des Programms wählen.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Show the print &amp;dialog before printing</source>
        <translation>Druckdialog &amp;vor dem Drucken anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;tool tips</source>
        <translation>&amp;Tooltips anzeigen</translation>
    </message>
    <message>
        <source>(t)Show a short explanation when the mouse rests on a control.</source>
        <translation>(t)Eine kurze Erklärung zeigen, wenn die Maus auf einem Bedienelement ruht.</translation>
    </message>
    <message>
        <source>Port hint</source>
        <translation>Hinweis zu den Anschlüssen</translation>
    </message>
    <message>
        <source>Play &amp;sounds while knitting</source>
        <translation>Töne beim Stricken s&amp;pielen</translation>
    </message>
    <message>
        <source>(s)A short sound each time the box takes the next row, another at the end of the pattern and a warning when knitting stops on a fault.</source>
        <translation>(s)Ein kurzer Ton, wenn die Box die nächste Reihe übernimmt, ein anderer am Ende des Musters und eine Warnung, wenn das Stricken wegen eines Fehlers anhält.</translation>
    </message>
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>New firmware available</source>
        <translation>Neue Firmware verfügbar</translation>
    </message>
    <message>
        <source>Do you want to install the firmware update?</source>
        <translation>Möchten Sie das Firmware-Update installieren?</translation>
    </message>
    <message>
        <source>Update message</source>
        <translation>Meldung zum Update</translation>
    </message>
    <message>
        <source>Firmware updated successfully; press OK to continue</source>
        <translation>Die Firmware wurde aktualisiert; klicken Sie auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>Failed to update firmware; reasoncode = %s

Please turn off the box, turn the box back on after a couple of seconds and press OK</source>
        <translation>Die Firmware konnte nicht aktualisiert werden; Fehlercode = %s

Schalten Sie die Box aus, nach ein paar Sekunden wieder ein und klicken Sie auf OK.</translation>
    </message>
    <message>
        <source>Stopping the link to the box ...</source>
        <translation>Die Verbindung zur Box wird beendet ...</translation>
    </message>
    <message>
        <source>Restarting the box into its loader ...</source>
        <translation>Die Box wird in ihren Bootloader neu gestartet ...</translation>
    </message>
    <message>
        <source>Erasing the old firmware ...</source>
        <translation>Die alte Firmware wird gelöscht ...</translation>
    </message>
    <message>
        <source>Writing the new firmware ...</source>
        <translation>Die neue Firmware wird geschrieben ...</translation>
    </message>
    <message>
        <source>Checking what was written ...</source>
        <translation>Die geschriebene Firmware wird geprüft ...</translation>
    </message>
    <message>
        <source>firmware updated</source>
        <translation>Firmware aktualisiert</translation>
    </message>
    <message>
        <source>no image chosen</source>
        <translation>keine Firmware-Datei gewählt</translation>
    </message>
    <message>
        <source>the HEX file cannot be opened</source>
        <translation>die HEX-Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the HEX text is invalid</source>
        <translation>der Inhalt der HEX-Datei ist ungültig</translation>
    </message>
    <message>
        <source>no box in boot-loader mode was reached</source>
        <translation>es wurde keine Box im Bootloader-Modus erreicht</translation>
    </message>
    <message>
        <source>programming failed</source>
        <translation>Programmieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>reading back failed</source>
        <translation>Zurücklesen fehlgeschlagen</translation>
    </message>
    <message>
        <source>the flash differs from the image</source>
        <translation>der Flash-Speicher weicht von der Firmware-Datei ab</translation>
    </message>
    <message>
        <source>the closing command could not be written</source>
        <translation>der abschließende Befehl konnte nicht an die Box gesendet werden</translation>
    </message>
    <message>
        <source>lploader did not run or left no result</source>
        <translation>lploader wurde nicht ausgeführt oder hat kein Ergebnis hinterlassen</translation>
    </message>
    <message>
        <source>unknown result</source>
        <translation>unbekanntes Ergebnis</translation>
    </message>
</context>
<context>
    <name>FirmwareProgress</name>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>The box is being given its new firmware. Do not switch it off or unplug it until this window closes.</source>
        <translation>Die Box erhält jetzt ihre neue Firmware. Schalten Sie sie nicht aus und ziehen Sie keinen Stecker, bevor sich dieses Fenster schließt.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Firmware written</source>
        <translation>Geschriebene Firmware</translation>
    </message>
    <message>
        <source>Last message of the loader</source>
        <translation>Letzte Meldung des Ladeprogramms</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>(c)Close once the update has ended.</source>
        <translation>(c)Schließen, sobald das Update beendet ist.</translation>
    </message>
</context>
<context>
    <name>GeneralInfo</name>
    <message>
        <source>General information</source>
        <translation>Allgemeine Informationen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Info</name>
    <message>
        <source>Tarravelle - Box information</source>
        <translation>Tarravelle - Angaben der Box</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Knit</name>
    <message>
        <source>Left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>Row %1 of %2, carriage %3</source>
        <translation>Reihe %1 von %2, Schlitten %3</translation>
    </message>
    <message>
        <source>Start at row %1 of %2, carriage %3</source>
        <translation>Start bei Reihe %1 von %2, Schlitten %3</translation>
    </message>
    <message>
        <source>The box&apos;s firmware %1.%2 cannot knit under the computer&apos;s control. Update the firmware (Maintenance menu) to knit from here.</source>
        <translation>Die Firmware %1.%2 der Box kann nicht unter Steuerung des Computers stricken. Aktualisieren Sie die Firmware (Menü Wartung), um von hier aus zu stricken.</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Stricken</translation>
    </message>
    <message>
        <source>Knitting cannot start: the program could not start its knitting thread.</source>
        <translation>Das Stricken kann nicht beginnen: Das Programm konnte seinen Strick-Thread nicht starten.</translation>
    </message>
    <message>
        <source>Cams</source>
        <translation>Nocken</translation>
    </message>
    <message>
        <source>The left cam must stand left of the right cam. The cams were not changed.</source>
        <translation>Der linke Nocken muss links vom rechten Nocken stehen. Die Nocken wurden nicht geändert.</translation>
    </message>
    <message>
        <source>Yarn colour %1</source>
        <translation>Garnfarbe %1</translation>
    </message>
    <message>
        <source>The carriage stands here.</source>
        <translation>Der Schlitten steht hier.</translation>
    </message>
    <message>
        <source>The connection to the box was lost after row %1. Connect the box again, then press Reconnect to go on at row %2.</source>
        <translation>Die Verbindung zur Box ist nach Reihe %1 abgebrochen. Schließen Sie die Box wieder an und drücken Sie dann Neu verbinden, um mit Reihe %2 weiterzumachen.</translation>
    </message>
    <message>
        <source>The connection to the box was lost before a row was knitted. Connect the box again, then press Reconnect.</source>
        <translation>Die Verbindung zur Box ist abgebrochen, bevor eine Reihe gestrickt war. Schließen Sie die Box wieder an und drücken Sie dann Neu verbinden.</translation>
    </message>
    <message>
        <source>Knitting of this pattern stopped after row %1 last time. Go on at row %2, with the cams at %3 and %4?</source>
        <translation>Das Stricken dieses Musters endete letztes Mal nach Reihe %1. Mit Reihe %2 weitermachen, mit den Nocken auf %3 und %4?</translation>
    </message>
    <message>
        <source>Knitting of &quot;%1&quot; stopped after row %2 of %3 last time. Open the knit window to go on at row %4?</source>
        <translation>Das Stricken von „%1“ endete letztes Mal nach Reihe %2 von %3. Das Strickfenster öffnen, um mit Reihe %4 weiterzumachen?</translation>
    </message>
</context>
<context>
    <name>KnitProgress</name>
    <message>
        <source>Knit Progress</source>
        <translation>Strickfortschritt</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Reihe</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>S&amp;tricken</translation>
    </message>
    <message>
        <source>(k)Knit the pattern in the box from the selected row.</source>
        <translation>(k)Das Muster in der Box ab der gewählten Reihe stricken.</translation>
    </message>
    <message>
        <source>&amp;Start Row...</source>
        <translation>Start&amp;reihe...</translation>
    </message>
    <message>
        <source>(s)Choose the row to start at by its number.</source>
        <translation>(s)Die Startreihe nach ihrer Nummer wählen.</translation>
    </message>
    <message>
        <source>C&amp;ams...</source>
        <translation>&amp;Nocken...</translation>
    </message>
    <message>
        <source>(a)Set the cams: the needles the carriage knits between.</source>
        <translation>(a)Die Nocken einstellen: die Nadeln, zwischen denen der Schlitten strickt.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Stop knitting and close the window.</source>
        <translation>Das Stricken beenden und das Fenster schließen.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Rows of the pattern</source>
        <translation>Reihen des Musters</translation>
    </message>
    <message>
        <source>(t)The rows of the pattern, the top row first. Choose a row to start knitting there.</source>
        <translation>(t)Die Reihen des Musters, die oberste zuerst. Wählen Sie eine Reihe, um dort mit dem Stricken zu beginnen.</translation>
    </message>
    <message>
        <source>Left end of the bed</source>
        <translation>Linkes Ende des Nadelbetts</translation>
    </message>
    <message>
        <source>Stitches between the cams</source>
        <translation>Maschen zwischen den Nocken</translation>
    </message>
    <message>
        <source>Ro&amp;ws</source>
        <translation>Re&amp;ihen</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Nocken &amp;links</translation>
    </message>
    <message>
        <source>Left cam</source>
        <translation>Linker Nocken</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Nocken r&amp;echts</translation>
    </message>
    <message>
        <source>Right cam</source>
        <translation>Rechter Nocken</translation>
    </message>
    <message>
        <source>C&amp;ount</source>
        <translation>&amp;Gestrickt</translation>
    </message>
    <message>
        <source>Rows knitted</source>
        <translation>Gestrickte Reihen</translation>
    </message>
    <message>
        <source>&amp;Yarn</source>
        <translation>G&amp;arn</translation>
    </message>
    <message>
        <source>Yarn colour of the row</source>
        <translation>Garnfarbe der Reihe</translation>
    </message>
    <message>
        <source>Right end of the bed</source>
        <translation>Rechtes Ende des Nadelbetts</translation>
    </message>
    <message>
        <source>St&amp;itches</source>
        <translation>&amp;Maschen</translation>
    </message>
    <message>
        <source>Re&amp;connect</source>
        <translation>Neu &amp;verbinden</translation>
    </message>
    <message>
        <source>(c)Connect to the box again after the connection was lost, and go on at the next row.</source>
        <translation>(c)Nach einem Verbindungsabbruch wieder mit der Box verbinden und mit der nächsten Reihe weitermachen.</translation>
    </message>
</context>
<context>
    <name>KnitStatus</name>
    <message>
        <source>Knit status</source>
        <translation>Strickstatus</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>KslSelect</name>
    <message>
        <source>Pattern library</source>
        <translation>Musterbibliothek</translation>
    </message>
    <message>
        <source>Choose a &amp;pattern of the library:</source>
        <translation>Wählen Sie ein &amp;Muster aus der Bibliothek:</translation>
    </message>
    <message>
        <source>Patterns of the library</source>
        <translation>Muster der Bibliothek</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Maschen</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Reihen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>LanguageSelect</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Choose the &amp;language of the program:</source>
        <translation>Wählen Sie die &amp;Sprache des Programms:</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>LivePreview</name>
    <message>
        <source>Converting ...</source>
        <translation>Wird umgewandelt ...</translation>
    </message>
    <message>
        <source>%1 stitches x %2 rows, needles %3 to %4</source>
        <translation>%1 Maschen x %2 Reihen, Nadeln %3 bis %4</translation>
    </message>
    <message>
        <source>The pattern file cannot be read.</source>
        <translation>Die Musterdatei kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>OPTIONS</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Schlittenposition</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Wo der Schlitten vor der ersten Reihe steht. Die Box meldet es; es kann hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>&amp;Startreihe</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>Die Startreihe muss eine der Reihen des Musters sein.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)Die Reihe des Musters, die zuerst gestrickt wird.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PatternField</name>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>PatternStatus</name>
    <message>
        <source>Pattern status</source>
        <translation>Musterstatus</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SETCAMS</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Nocken &amp;links</translation>
    </message>
    <message>
        <source>(l)The left cam, in needles from the centre of the bed; negative to the left.</source>
        <translation>(l)Der linke Nocken, in Nadeln von der Mitte des Nadelbetts; negativ nach links.</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Nocken r&amp;echts</translation>
    </message>
    <message>
        <source>(r)The right cam, in needles from the centre of the bed.</source>
        <translation>(r)Der rechte Nocken, in Nadeln von der Mitte des Nadelbetts.</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Schlittenposition</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Wo der Schlitten vor der ersten Reihe steht. Die Box meldet es; es kann hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>&amp;Startreihe</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>Die Startreihe muss eine der Reihen des Musters sein.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)Die Reihe des Musters, die zuerst gestrickt wird.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Muster:</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Maschine</translation>
    </message>
    <message>
        <source>&amp;Machine:</source>
        <translation>&amp;Maschine:</translation>
    </message>
    <message>
        <source>(o)Your knitting machine: it decides how many needles there are.</source>
        <translation>(o)Ihre Strickmaschine: Nach ihr richtet sich die Zahl der Nadeln.</translation>
    </message>
    <message>
        <source>Needles:</source>
        <translation>Nadeln:</translation>
    </message>
    <message>
        <source>Needles</source>
        <translation>Nadeln</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>The width is more than the machine has needles.</source>
        <translation>Die Breite ist größer als die Nadelzahl der Maschine.</translation>
    </message>
    <message>
        <source>(o)The width in stitches to knit; empty keeps the pattern&apos;s own width.</source>
        <translation>(o)Die zu strickende Breite in Maschen; leer behält das Muster seine eigene Breite.</translation>
    </message>
    <message>
        <source>&amp;Carriage starts on the left</source>
        <translation>Schl&amp;itten beginnt links</translation>
    </message>
    <message>
        <source>(o)Tick when the carriage starts on the left of the bed.</source>
        <translation>(o)Ankreuzen, wenn der Schlitten links vom Nadelbett beginnt.</translation>
    </message>
    <message>
        <source>Size and placement</source>
        <translation>Größe und Platzierung</translation>
    </message>
    <message>
        <source>C&amp;entre</source>
        <translation>&amp;Zentrieren</translation>
    </message>
    <message>
        <source>(o)Put the pattern, or its repeats, in the middle of the width.</source>
        <translation>(o)Das Muster oder seine Rapporte in die Mitte der Breite setzen.</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>(o)Fill the width with repeats of the pattern.</source>
        <translation>(o)Die Breite mit Rapporten des Musters füllen.</translation>
    </message>
    <message>
        <source>&amp;Spaced</source>
        <translation>Mit &amp;Abstand</translation>
    </message>
    <message>
        <source>(o)The pattern twice, each beside a blank of its own width.</source>
        <translation>(o)Das Muster zweimal, jeweils neben einer leeren Fläche seiner eigenen Breite.</translation>
    </message>
    <message>
        <source>&amp;Left margin:</source>
        <translation>Rand &amp;links:</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Rand links</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the left.</source>
        <translation>(o)Links angefügte Maschen in der Grundfarbe.</translation>
    </message>
    <message>
        <source>R&amp;ight margin:</source>
        <translation>&amp;Rand rechts:</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Rand rechts</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the right.</source>
        <translation>(o)Rechts angefügte Maschen in der Grundfarbe.</translation>
    </message>
    <message>
        <source>From stitch:</source>
        <translation>Ab Masche:</translation>
    </message>
    <message>
        <source>From stitch</source>
        <translation>Ab Masche</translation>
    </message>
    <message>
        <source>(o)Use only this part of the picture: stitch and row numbers from 1; 0 means the edge.</source>
        <translation>(o)Nur diesen Teil des Bildes verwenden: Maschen- und Reihennummern ab 1; 0 bedeutet den Rand.</translation>
    </message>
    <message>
        <source>To stitch:</source>
        <translation>Bis Masche:</translation>
    </message>
    <message>
        <source>To stitch</source>
        <translation>Bis Masche</translation>
    </message>
    <message>
        <source>From row:</source>
        <translation>Ab Reihe:</translation>
    </message>
    <message>
        <source>From row</source>
        <translation>Ab Reihe</translation>
    </message>
    <message>
        <source>To row:</source>
        <translation>Bis Reihe:</translation>
    </message>
    <message>
        <source>To row</source>
        <translation>Bis Reihe</translation>
    </message>
    <message>
        <source>Rows and stitches</source>
        <translation>Reihen und Maschen</translation>
    </message>
    <message>
        <source>&amp;Double rows</source>
        <translation>&amp;Doppelte Reihen</translation>
    </message>
    <message>
        <source>(o)Knit every row twice.</source>
        <translation>(o)Jede Reihe zweimal stricken.</translation>
    </message>
    <message>
        <source>D&amp;ouble stitches</source>
        <translation>D&amp;oppelte Maschen</translation>
    </message>
    <message>
        <source>(o)Knit every stitch twice.</source>
        <translation>(o)Jede Masche zweimal stricken.</translation>
    </message>
    <message>
        <source>&amp;Upside down</source>
        <translation>&amp;Kopfstehend</translation>
    </message>
    <message>
        <source>(o)Turn the pattern top to bottom.</source>
        <translation>(o)Das Muster von oben nach unten umdrehen.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Seitenverkehrt</translation>
    </message>
    <message>
        <source>(o)Turn the pattern left to right.</source>
        <translation>(o)Das Muster von links nach rechts umdrehen.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern.</source>
        <translation>(o)Ein Spiegelbild neben das Muster setzen.</translation>
    </message>
    <message>
        <source>C&amp;hevron</source>
        <translation>&amp;Chevron</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern without repeating the edge stitches.</source>
        <translation>(o)Ein Spiegelbild neben das Muster setzen, ohne die Randmaschen zu wiederholen.</translation>
    </message>
    <message>
        <source>Mirror ver&amp;tically</source>
        <translation>&amp;Senkrecht spiegeln</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern.</source>
        <translation>(o)Ein Spiegelbild über das Muster setzen.</translation>
    </message>
    <message>
        <source>Re&amp;flection</source>
        <translation>S&amp;piegelung</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern without repeating the edge row.</source>
        <translation>(o)Ein Spiegelbild über das Muster setzen, ohne die Randreihe zu wiederholen.</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>&amp;Negative</source>
        <translation>&amp;Negativ</translation>
    </message>
    <message>
        <source>E&amp;xchange</source>
        <translation>&amp;Tauschen</translation>
    </message>
    <message>
        <source>&amp;Birdseye (left)</source>
        <translation>Vogela&amp;uge (links)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the left.</source>
        <translation>(o)Vogelaugen-Rückseite in der Kontrastfarbe, links beginnend.</translation>
    </message>
    <message>
        <source>Birdse&amp;ye (right)</source>
        <translation>Vo&amp;gelauge (rechts)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the right.</source>
        <translation>(o)Vogelaugen-Rückseite in der Kontrastfarbe, rechts beginnend.</translation>
    </message>
    <message>
        <source>End needle selection</source>
        <translation>Randnadelauswahl</translation>
    </message>
    <message>
        <source>(o)The end needles of every row knit the contrast colour.</source>
        <translation>(o)Die Randnadeln jeder Reihe stricken die Kontrastfarbe.</translation>
    </message>
    <message>
        <source>Technique</source>
        <translation>Technik</translation>
    </message>
    <message>
        <source>S&amp;kip stitch</source>
        <translation>Masc&amp;he überspringen</translation>
    </message>
    <message>
        <source>(o)Knit three to six colours with skip stitch.</source>
        <translation>(o)Drei bis sechs Farben mit der Technik Masche überspringen stricken.</translation>
    </message>
    <message>
        <source>F&amp;airisle rib</source>
        <translation>&amp;Fair-Isle-Rippe</translation>
    </message>
    <message>
        <source>(o)Knit several colours as fairisle rib.</source>
        <translation>(o)Mehrere Farben als Fair-Isle-Rippe stricken.</translation>
    </message>
    <message>
        <source>&amp;Jacquard</source>
        <translation>&amp;Jacquard</translation>
    </message>
    <message>
        <source>(o)Knit several colours as jacquard, one pass per colour.</source>
        <translation>(o)Mehrere Farben als Jacquard stricken, ein Durchgang je Farbe.</translation>
    </message>
    <message>
        <source>Double bed</source>
        <translation>Doppelbett</translation>
    </message>
    <message>
        <source>(o)The double-bed form of skip stitch and jacquard.</source>
        <translation>(o)Masche überspringen und Jacquard in der Variante für das Doppelbett.</translation>
    </message>
    <message>
        <source>Wra&amp;p</source>
        <translation>&amp;Endlos</translation>
    </message>
    <message>
        <source>(o)The box starts again at the first row when the pattern ends.</source>
        <translation>(o)Am Ende des Musters beginnt die Box wieder mit der ersten Reihe.</translation>
    </message>
    <message>
        <source>Preview of the converted pattern</source>
        <translation>Vorschau des umgewandelten Musters</translation>
    </message>
    <message>
        <source>(w)The pattern as the box will knit it, on the needle bed.</source>
        <translation>(w)Das Muster, wie die Box es stricken wird, auf dem Nadelbett.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>(v)Open the converted pattern as a page in your browser.</source>
        <translation>(v)Das umgewandelte Muster als Seite in Ihrem Browser öffnen.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Dieses Fenster drucken.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(k)Convert the pattern and send it to the box.</source>
        <translation>(k)Das Muster umwandeln und an die Box senden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>(o)Knit the picture as a negative: background stitches become pattern stitches and the other way round.</source>
        <translation>(o)Das Bild als Negativ stricken: Hintergrundmaschen werden zu Mustermaschen und umgekehrt.</translation>
    </message>
    <message>
        <source>(o)Keep the picture, but let the two yarns change places: the background is knitted in the contrast yarn.</source>
        <translation>(o)Das Bild beibehalten, aber die beiden Garne die Plätze tauschen lassen: Der Hintergrund wird mit dem Kontrastgarn gestrickt.</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>TN7 Link</source>
        <comment>3001</comment>
        <translation>TN7 Link</translation>
    </message>
    <message>
        <source>The link to the box on port %s could not be started (system error %d).</source>
        <comment>3002</comment>
        <translation>Die Verbindung zur Box an Anschluss %s konnte nicht gestartet werden (Systemfehler %d).</translation>
    </message>
    <message>
        <source>No box answers on port %s. Check the cable and the port, then try again.</source>
        <comment>3003</comment>
        <translation>An Anschluss %s antwortet keine Box. Prüfen Sie Kabel und Anschluss und versuchen Sie es dann noch einmal.</translation>
    </message>
    <message>
        <source>Choose pattern</source>
        <comment>3004</comment>
        <translation>Muster wählen</translation>
    </message>
    <message>
        <source>No pattern was chosen.</source>
        <comment>3005</comment>
        <translation>Es wurde kein Muster gewählt.</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <comment>3006</comment>
        <translation>Aktuelles Muster</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3007</comment>
        <translation>Die Datei %s hat keine Endung, daher ist ihr Musterformat unbekannt.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read: its format is not known or the file is damaged.</source>
        <comment>3008</comment>
        <translation>Die Musterdatei %s kann nicht gelesen werden: ihr Format ist unbekannt oder die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>&gt;&gt;Printing...</source>
        <comment>3009</comment>
        <translation>&gt;&gt;Drucken...</translation>
    </message>
    <message>
        <source>The help file %s is missing.</source>
        <comment>3011</comment>
        <translation>Die Hilfedatei %s fehlt.</translation>
    </message>
    <message>
        <source>Link to the box</source>
        <comment>3014</comment>
        <translation>Verbindung zur Box</translation>
    </message>
    <message>
        <source>The link to the box has stopped (code 0x%X).</source>
        <comment>3015</comment>
        <translation>Die Verbindung zur Box ist abgebrochen (Code 0x%X).</translation>
    </message>
    <message>
        <source>The port %s cannot be opened (system error %d).</source>
        <comment>3016</comment>
        <translation>Der Anschluss %s kann nicht geöffnet werden (Systemfehler %d).</translation>
    </message>
    <message>
        <source>The box sent reply %d to request %d.</source>
        <comment>3017</comment>
        <translation>Die Box gab Antwort %d auf Anfrage %d.</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x81).</source>
        <comment>3018</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x81).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x82).</source>
        <comment>3019</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x82).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x83).</source>
        <comment>3020</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x83).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x84).</source>
        <comment>3021</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x84).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x85).</source>
        <comment>3022</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x85).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x86).</source>
        <comment>3023</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x86).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x87).</source>
        <comment>3024</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x87).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x88).</source>
        <comment>3025</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x88).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x89).</source>
        <comment>3026</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x89).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A).</source>
        <comment>3027</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x8A).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A, %s side, %u, %u).</source>
        <comment>3028</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x8A, Seite %s, %u, %u).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8C).</source>
        <comment>3029</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x8C).</translation>
    </message>
    <message>
        <source>The operation failed with code %d.</source>
        <comment>3030</comment>
        <translation>Der Vorgang ist mit Code %d fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Pattern conversion</source>
        <comment>3031</comment>
        <translation>Musterumwandlung</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern header (code %d).</source>
        <comment>3032</comment>
        <translation>Keine Antwort der Box auf den Musterkopf (Code %d).</translation>
    </message>
    <message>
        <source>&gt;&gt;Send aborted</source>
        <comment>3033</comment>
        <translation>&gt;&gt;Senden fehlgeschlagen</translation>
    </message>
    <message>
        <source>No answer from the box to a pattern row (code %d).</source>
        <comment>3034</comment>
        <translation>Keine Antwort der Box auf eine Musterreihe (Code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the end of the pattern (code %d).</source>
        <comment>3035</comment>
        <translation>Keine Antwort der Box auf das Musterende (Code %d).</translation>
    </message>
    <message>
        <source>The box holds a pattern with checksum %s, but %s was sent.</source>
        <comment>3036</comment>
        <translation>Die Box enthält ein Muster mit der Prüfsumme %s, gesendet wurde aber %s.</translation>
    </message>
    <message>
        <source>&gt;&gt;Send finished</source>
        <comment>3037</comment>
        <translation>&gt;&gt;Senden beendet</translation>
    </message>
    <message>
        <source>No pattern file was chosen.</source>
        <comment>3038</comment>
        <translation>Es wurde keine Musterdatei gewählt.</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3039</comment>
        <translation>Die Datei %s hat keine Endung, daher ist ihr Musterformat unbekannt.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read.</source>
        <comment>3040</comment>
        <translation>Die Musterdatei %s kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; only 2 to 6 colours can be knitted.</source>
        <comment>3041</comment>
        <translation>Das Muster hat %d Farben in einer Reihe; stricken lassen sich nur 2 bis 6 Farben.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; end needle selection works with two colours only.</source>
        <comment>3042</comment>
        <translation>Das Muster hat %d Farben in einer Reihe; die Randnadelauswahl funktioniert nur mit zwei Farben.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row: choose skip stitch, fairisle rib or jacquard.</source>
        <comment>3043</comment>
        <translation>Das Muster hat %d Farben in einer Reihe: Wählen Sie Masche überspringen, Fair-Isle-Rippe oder Jacquard.</translation>
    </message>
    <message>
        <source>Exchange and negative need exactly two colours in every row; the pattern has %d.</source>
        <comment>3044</comment>
        <translation>Tauschen und Negativ brauchen in jeder Reihe genau zwei Farben; das Muster hat %d.</translation>
    </message>
    <message>
        <source>This technique works on pairs of rows, and the pattern has an odd number of rows.</source>
        <comment>3045</comment>
        <translation>Diese Technik arbeitet mit Reihenpaaren, und das Muster hat eine ungerade Reihenzahl.</translation>
    </message>
    <message>
        <source>The pattern would become too large for the box (%s: %d rows of %d stitches).</source>
        <comment>3046</comment>
        <translation>Das Muster würde für die Box zu groß werden (%s: %d Reihen mit %d Maschen).</translation>
    </message>
    <message>
        <source>Skip stitch needs each pair of rows to be the same, but rows %d and %d differ.</source>
        <comment>3047</comment>
        <translation>Masche überspringen verlangt zwei gleiche Reihen in jedem Paar, aber die Reihen %d und %d unterscheiden sich.</translation>
    </message>
    <message>
        <source>Fairisle rib is not possible with the colours of this pattern.</source>
        <comment>3048</comment>
        <translation>Fair-Isle-Rippe ist mit den Farben dieses Musters nicht möglich.</translation>
    </message>
    <message>
        <source>The machine has %d needles but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3049</comment>
        <translation>Die Maschine hat %d Nadeln, aber das Muster ist %d Maschen breit. Eine andere Datei wählen?</translation>
    </message>
    <message>
        <source>The machine needs at least %d stitches but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3050</comment>
        <translation>Die Maschine braucht mindestens %d Maschen, aber das Muster ist %d Maschen breit. Eine andere Datei wählen?</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern status request (code %d).</source>
        <comment>3051</comment>
        <translation>Keine Antwort der Box auf die Abfrage des Musterstatus (Code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to a row request (code %d).</source>
        <comment>3052</comment>
        <translation>Keine Antwort der Box auf die Anfrage einer Reihe (Code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the cam setting (code %d).</source>
        <comment>3053</comment>
        <translation>Keine Antwort der Box auf das Einstellen der Nocken (Code %d).</translation>
    </message>
    <message>
        <source>Receiving from the box failed (code %d).</source>
        <comment>3054</comment>
        <translation>Der Empfang von der Box ist fehlgeschlagen (Code %d).</translation>
    </message>
    <message>
        <source>The pattern in the box does not match any pattern sent from this computer.</source>
        <comment>3055</comment>
        <translation>Das Muster in der Box passt zu keinem Muster, das von diesem Computer gesendet wurde.</translation>
    </message>
    <message>
        <source>The calibration was stopped by the box.</source>
        <comment>3056</comment>
        <translation>Die Kalibrierung wurde von der Box abgebrochen.</translation>
    </message>
    <message>
        <source>The calibration is stopping; the dialog closes after the next reply.</source>
        <comment>3057</comment>
        <translation>Die Kalibrierung wird beendet; der Dialog schließt nach der nächsten Antwort.</translation>
    </message>
    <message>
        <source>End needle selection cannot be combined with skip stitch, fairisle rib or jacquard.</source>
        <comment>3058</comment>
        <translation>Die Randnadelauswahl lässt sich nicht mit Masche überspringen, Fair-Isle-Rippe oder Jacquard kombinieren.</translation>
    </message>
    <message>
        <source>Choose only one of skip stitch, fairisle rib and jacquard.</source>
        <comment>3059</comment>
        <translation>Wählen Sie nur eines von Masche überspringen, Fair-Isle-Rippe und Jacquard.</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>3060</comment>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>left</source>
        <comment>3061</comment>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <comment>3062</comment>
        <translation>rechts</translation>
    </message>
    <message>
        <source>&gt;&gt;Sending...</source>
        <comment>3066</comment>
        <translation>&gt;&gt;Senden...</translation>
    </message>
    <message>
        <source>&gt;&gt;Send cancelled</source>
        <comment>3067</comment>
        <translation>&gt;&gt;Senden abgebrochen</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>3069</comment>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>The adapter on this port was unplugged.</source>
        <comment>3070</comment>
        <translation>Der Adapter an diesem Anschluss wurde abgezogen.</translation>
    </message>
    <message>
        <source>Open pattern</source>
        <comment>3071</comment>
        <translation>Muster öffnen</translation>
    </message>
    <message>
        <source>Read pattern</source>
        <comment>3072</comment>
        <translation>Muster auslesen</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieving...</source>
        <comment>3073</comment>
        <translation>&gt;&gt;Auslesen...</translation>
    </message>
    <message>
        <source>Knitting</source>
        <comment>3074</comment>
        <translation>Stricken</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting</source>
        <comment>3075</comment>
        <translation>&gt;&gt;Stricken</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8B, %s side, %u, %u).</source>
        <comment>3076</comment>
        <translation>Die Box hat die Anfrage abgelehnt (Status 0x8B, Seite %s, %u, %u).</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieval finished</source>
        <comment>3077</comment>
        <translation>&gt;&gt;Auslesen beendet</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting finished</source>
        <comment>3078</comment>
        <translation>&gt;&gt;Stricken beendet</translation>
    </message>
    <message>
        <source>Lace pattern fault: %s in row %d at stitch %d.</source>
        <comment>3086</comment>
        <translation>Fehler im Lochmuster: %s in Reihe %d bei Masche %d.</translation>
    </message>
    <message>
        <source>three holes side by side</source>
        <comment>3087</comment>
        <translation>drei Löcher nebeneinander</translation>
    </message>
    <message>
        <source>a stitch symbol out of place</source>
        <comment>3088</comment>
        <translation>ein Maschensymbol an falscher Stelle</translation>
    </message>
    <message>
        <source>a transfer chain that does not end</source>
        <comment>3089</comment>
        <translation>eine Umhängekette ohne Ende</translation>
    </message>
    <message>
        <source>a hole above a hole</source>
        <comment>3090</comment>
        <translation>ein Loch über einem Loch</translation>
    </message>
    <message>
        <source>A knit option is not valid: %s.</source>
        <comment>3092</comment>
        <translation>Eine Strickoption ist ungültig: %s.</translation>
    </message>
    <message>
        <source>The position lies farther from the middle than the pattern is wide.</source>
        <comment>3094</comment>
        <translation>Die Position liegt weiter von der Mitte entfernt, als das Muster breit ist.</translation>
    </message>
    <message>
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>Vogelauge braucht ein Muster mit genau zwei Farben; dieser Schritt entfällt.</translation>
    </message>
    <message>
        <source>The pattern in the box is incomplete: its send did not finish, so the box never confirmed it. Send the pattern again before knitting.</source>
        <comment>3125</comment>
        <translation>Das Muster in der Box ist unvollständig: Die Übertragung wurde nicht beendet, daher hat die Box es nie bestätigt. Senden Sie das Muster vor dem Stricken erneut.</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <comment>5001</comment>
        <translation>Firmware-Hauptversion</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <comment>5002</comment>
        <translation>Firmware-Nebenversion</translation>
    </message>
    <message>
        <source>Year made</source>
        <comment>5003</comment>
        <translation>Herstellungsjahr</translation>
    </message>
    <message>
        <source>Serial number</source>
        <comment>5004</comment>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Month made</source>
        <comment>5005</comment>
        <translation>Herstellungsmonat</translation>
    </message>
    <message>
        <source>Memory type</source>
        <comment>5006</comment>
        <translation>Speichertyp</translation>
    </message>
    <message>
        <source>Memory chips</source>
        <comment>5007</comment>
        <translation>Speicherchips</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>5008</comment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Connection</source>
        <comment>5009</comment>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>5010</comment>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>Counter</source>
        <comment>5011</comment>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Status code</source>
        <comment>5012</comment>
        <translation>Statuscode</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>5013</comment>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>5014</comment>
        <translation>Reihen</translation>
    </message>
    <message>
        <source>Stitches</source>
        <comment>5015</comment>
        <translation>Maschen</translation>
    </message>
    <message>
        <source>Checksum</source>
        <comment>5016</comment>
        <translation>Prüfsumme</translation>
    </message>
    <message>
        <source>Pattern name</source>
        <comment>5017</comment>
        <translation>Mustername</translation>
    </message>
    <message>
        <source>Carriage side</source>
        <comment>5018</comment>
        <translation>Schlittenseite</translation>
    </message>
    <message>
        <source>Current row</source>
        <comment>5019</comment>
        <translation>Aktuelle Reihe</translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <comment>5020</comment>
        <translation>Temperatur (°C)</translation>
    </message>
    <message>
        <source>Reset cause</source>
        <comment>5021</comment>
        <translation>Grund des Neustarts</translation>
    </message>
    <message>
        <source>Info bits</source>
        <comment>5022</comment>
        <translation>Info-Bits</translation>
    </message>
    <message>
        <source>All pattern files</source>
        <comment>3063</comment>
        <translation>Alle Musterdateien</translation>
    </message>
    <message>
        <source>Design charts (.pat)</source>
        <comment>3064</comment>
        <translation>Strickentwürfe (.pat)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bmp)</source>
        <comment>3068</comment>
        <translation>Windows-Bitmaps (.bmp)</translation>
    </message>
    <message>
        <source>Stitch charts (.stc)</source>
        <comment>3079</comment>
        <translation>Strickschriften (.stc)</translation>
    </message>
    <message>
        <source>Chart files (.sbr)</source>
        <comment>3080</comment>
        <translation>Strickschrift-Dateien (.sbr)</translation>
    </message>
    <message>
        <source>Chart files (.dat)</source>
        <comment>3081</comment>
        <translation>Strickschrift-Dateien (.dat)</translation>
    </message>
    <message>
        <source>CUT pictures (.cut)</source>
        <comment>3082</comment>
        <translation>CUT-Bilder (.cut)</translation>
    </message>
    <message>
        <source>PCX pictures (.pcx)</source>
        <comment>3083</comment>
        <translation>PCX-Bilder (.pcx)</translation>
    </message>
    <message>
        <source>Chart files (.cst)</source>
        <comment>3084</comment>
        <translation>Strickschrift-Dateien (.cst)</translation>
    </message>
    <message>
        <source>Chart files (.stp)</source>
        <comment>3085</comment>
        <translation>Strickschrift-Dateien (.stp)</translation>
    </message>
    <message>
        <source>Text patterns (.txt)</source>
        <comment>3091</comment>
        <translation>Textmuster (.txt)</translation>
    </message>
    <message>
        <source>Chart files (.nit)</source>
        <comment>3093</comment>
        <translation>Strickschrift-Dateien (.nit)</translation>
    </message>
    <message>
        <source>Netpbm bitmaps (.pbm)</source>
        <comment>3095</comment>
        <translation>Netpbm-Schwarzweißbilder (.pbm)</translation>
    </message>
    <message>
        <source>Netpbm grey maps (.pgm)</source>
        <comment>3096</comment>
        <translation>Netpbm-Graustufenbilder (.pgm)</translation>
    </message>
    <message>
        <source>Netpbm pixel maps (.ppm)</source>
        <comment>3097</comment>
        <translation>Netpbm-Farbbilder (.ppm)</translation>
    </message>
    <message>
        <source>Chart files (.ksw)</source>
        <comment>3098</comment>
        <translation>Strickschrift-Dateien (.ksw)</translation>
    </message>
    <message>
        <source>Pattern libraries (.ksl)</source>
        <comment>3099</comment>
        <translation>Musterbibliotheken (.ksl)</translation>
    </message>
    <message>
        <source>Chart files (.mt)</source>
        <comment>3121</comment>
        <translation>Strickschrift-Dateien (.mt)</translation>
    </message>
    <message>
        <source>Chart files (.mtf)</source>
        <comment>3123</comment>
        <translation>Strickschrift-Dateien (.mtf)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bpt)</source>
        <comment>3065</comment>
        <translation>Windows-Bitmaps (.bpt)</translation>
    </message>
    <message>
        <source>PCX pictures (.qpa)</source>
        <comment>3120</comment>
        <translation>PCX-Bilder (.qpa)</translation>
    </message>
    <message>
        <source>No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <comment>5101</comment>
        <translation>Kein serieller Anschluss darf geöffnet werden: Treten Sie der Gruppe dialout bei (sudo usermod -aG dialout $USER), und melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>An FTDI adapter is plugged in but has no port: the braille display service brltty has probably taken it. Without a braille display, remove it (sudo apt remove brltty) and plug the adapter in again.</source>
        <comment>5102</comment>
        <translation>Ein FTDI-Adapter ist eingesteckt, hat aber keinen Anschluss: Wahrscheinlich hat ihn der Braillezeilen-Dienst brltty belegt. Ohne Braillezeile entfernen Sie ihn (sudo apt remove brltty) und stecken den Adapter neu ein.</translation>
    </message>
    <message>
        <source>Fair isle</source>
        <comment>3100</comment>
        <translation>Fair Isle</translation>
    </message>
    <message>
        <source>Tuck stitch</source>
        <comment>3101</comment>
        <translation>Fangmuster</translation>
    </message>
    <message>
        <source>Slip stitch</source>
        <comment>3102</comment>
        <translation>Hebemaschen</translation>
    </message>
    <message>
        <source>Lace</source>
        <comment>3103</comment>
        <translation>Lochmuster</translation>
    </message>
    <message>
        <source>Fine lace</source>
        <comment>3104</comment>
        <translation>Feines Lochmuster</translation>
    </message>
    <message>
        <source>Thread lace</source>
        <comment>3105</comment>
        <translation>Fadenlochmuster</translation>
    </message>
    <message>
        <source>Weaving</source>
        <comment>3106</comment>
        <translation>Webmuster</translation>
    </message>
    <message>
        <source>Plating</source>
        <comment>3107</comment>
        <translation>Plattiert</translation>
    </message>
    <message>
        <source>Single-bed jacquard</source>
        <comment>3108</comment>
        <translation>Jacquard einbettig</translation>
    </message>
    <message>
        <source>Double-bed jacquard</source>
        <comment>3109</comment>
        <translation>Jacquard zweibettig</translation>
    </message>
    <message>
        <source>Skip stitch</source>
        <comment>3110</comment>
        <translation>Masche überspringen</translation>
    </message>
    <message>
        <source>Fairisle rib</source>
        <comment>3111</comment>
        <translation>Fair-Isle-Rippe</translation>
    </message>
    <message>
        <source>Intarsia</source>
        <comment>3112</comment>
        <translation>Intarsia</translation>
    </message>
    <message>
        <source>Cable</source>
        <comment>3113</comment>
        <translation>Zopf</translation>
    </message>
    <message>
        <source>Motif</source>
        <comment>3114</comment>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>Border</source>
        <comment>3115</comment>
        <translation>Bordüre</translation>
    </message>
    <message>
        <source>Lettering</source>
        <comment>3116</comment>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Picture</source>
        <comment>3117</comment>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Other type</source>
        <comment>3118</comment>
        <translation>Andere Art</translation>
    </message>
    <message>
        <source>No type</source>
        <comment>3119</comment>
        <translation>Keine Art</translation>
    </message>
    <message>
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3122</comment>
        <translation>Das umgewandelte Muster konnte nicht als %s gespeichert werden; beim Stricken wird es dann nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>Tarravelle</name>
    <message>
        <source>Tarravelle</source>
        <translation>Tarravelle</translation>
    </message>
    <message>
        <source>C&amp;urrent pattern:</source>
        <translation>Aktuelles &amp;Muster:</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <translation>Aktuelles Muster</translation>
    </message>
    <message>
        <source>(p)The pattern file to send to the box.</source>
        <translation>(p)Die Musterdatei, die an die Box gesendet wird.</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>(b)Browse</source>
        <translation>(b)Durchsuchen</translation>
    </message>
    <message>
        <source>Pattern picture</source>
        <translation>Musterbild</translation>
    </message>
    <message>
        <source>&lt;b&gt;The box&lt;/b&gt;</source>
        <translation>&lt;b&gt;Die Box&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pattern in the box:</source>
        <translation>Muster in der Box:</translation>
    </message>
    <message>
        <source>Pattern in the box</source>
        <translation>Muster in der Box</translation>
    </message>
    <message>
        <source>Box firmware:</source>
        <translation>Firmware der Box:</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <translation>Firmware-Hauptversion</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <translation>Firmware-Nebenversion</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Anschluss:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>&lt;b&gt;The current pattern&lt;/b&gt;</source>
        <translation>&lt;b&gt;Das aktuelle Muster&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Maschen:</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Maschen</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Reihen:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Reihen</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Methode:</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Methode</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>S&amp;tricken</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>(i)Show what the box reports about itself.</source>
        <translation>(i)Anzeigen, was die Box über sich selbst meldet.</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Die Hilfeseiten öffnen.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Übe&amp;r</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Die Version dieses Programms anzeigen.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Thank you for using Tarravelle Utility. Have a nice day and goodbye.</source>
        <translation>Danke, dass Sie Tarravelle Utility benutzt haben. Einen schönen Tag noch und auf Wiedersehen!</translation>
    </message>
    <message>
        <source>(c)End the program.</source>
        <translation>(c)Das Programm beenden.</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Configure...</source>
        <translation>&amp;Konfigurieren...</translation>
    </message>
    <message>
        <source>(g)Choose another port or language.</source>
        <translation>(g)Einen anderen Anschluss oder eine andere Sprache wählen.</translation>
    </message>
    <message>
        <source>(f)The current pattern; drop a pattern file here to open it.</source>
        <translation>(f)Das aktuelle Muster; zum Öffnen eine Musterdatei hierher ziehen.</translation>
    </message>
    <message>
        <source>(d)Fit the pattern to your machine and send it to the box.</source>
        <translation>(d)Das Muster an Ihre Maschine anpassen und an die Box senden.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>(v)Show the whole pattern as a page in your browser.</source>
        <translation>(v)Das ganze Muster als Seite in Ihrem Browser anzeigen.</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Dieses Fenster drucken.</translation>
    </message>
    <message>
        <source>Default colou&amp;rs...</source>
        <translation>Standard&amp;farben...</translation>
    </message>
    <message>
        <source>(r)Choose the 16 colours offered in the colour dialog.</source>
        <translation>(r)Die 16 Farben wählen, die der Farbdialog anbietet.</translation>
    </message>
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Das Muster in der Box Reihe für Reihe stricken, der Bildschirm folgt dem Schlitten.</translation>
    </message>
</context>
<context>
    <name>TarravelleChoice</name>
    <message>
        <source>Tarravelle</source>
        <translation>Tarravelle</translation>
    </message>
    <message>
        <source>Pattern to Tarravelle</source>
        <translation>Muster an Tarravelle</translation>
    </message>
    <message>
        <source>Pattern from Tarravelle</source>
        <translation>Muster aus Tarravelle</translation>
    </message>
    <message>
        <source>Pattern Status</source>
        <translation>Musterstatus</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Stricken</translation>
    </message>
    <message>
        <source>Knit Status</source>
        <translation>Strickstatus</translation>
    </message>
    <message>
        <source>General Info</source>
        <translation>Allgemeine Informationen</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Das Muster in der Box Reihe für Reihe stricken, der Bildschirm folgt dem Schlitten.</translation>
    </message>
</context>
<context>
    <name>XABOUT</name>
    <message>
        <source>About Tarravelle</source>
        <translation>Über Tarravelle</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Loads knitting patterns, fits them to your machine, sends them to the TN7USB box and follows the carriage while you knit.</source>
        <translation>Lädt Strickmuster, passt sie an Ihre Maschine an, sendet sie an die TN7USB-Box und verfolgt den Schlitten, während Sie stricken.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>XHELP</name>
    <message>
        <source>Veltrano Help</source>
        <translation>Veltrano – Hilfe</translation>
    </message>
    <message>
        <source>Open the help pages in your browser, in the language of your choice:</source>
        <translation>Öffnen Sie die Hilfeseiten in Ihrem Browser, in der Sprache Ihrer Wahl:</translation>
    </message>
    <message>
        <source>Help in English</source>
        <translation>Hilfe auf Englisch</translation>
    </message>
    <message>
        <source>Help in Nederlands</source>
        <translation>Hilfe auf Niederländisch</translation>
    </message>
    <message>
        <source>Help in Français</source>
        <translation>Hilfe auf Französisch</translation>
    </message>
    <message>
        <source>Help in Deutsch</source>
        <translation>Hilfe auf Deutsch</translation>
    </message>
    <message>
        <source>Help in Suomi</source>
        <translation>Hilfe auf Finnisch</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>XfrProgress</name>
    <message>
        <source>Transfer Progress</source>
        <translation>Übertragungsfortschritt</translation>
    </message>
    <message>
        <source>Rows sent</source>
        <translation>Gesendete Reihen</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Muster:</translation>
    </message>
    <message>
        <source>Checksum:</source>
        <translation>Prüfsumme:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Reihen:</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Maschen:</translation>
    </message>
    <message>
        <source>Current row:</source>
        <translation>Aktuelle Reihe:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(k)The box has the pattern: close and keep it.</source>
        <translation>(k)Die Box hat das Muster: Fenster schließen, das Muster bleibt in der Box.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>(c)Stop the transfer after the row being sent; press again to close.</source>
        <translation>(c)Die Übertragung nach der gerade gesendeten Reihe anhalten; zum Schließen erneut drücken.</translation>
    </message>
    <message>
        <source>Rows read</source>
        <translation>Ausgelesene Reihen</translation>
    </message>
    <message>
        <source>(k)Close: the pattern has been read.</source>
        <translation>(k)Schließen: Das Muster wurde ausgelesen.</translation>
    </message>
    <message>
        <source>(c)Close once the reading has ended.</source>
        <translation>(c)Schließen, sobald das Auslesen beendet ist.</translation>
    </message>
</context>
</TS>
