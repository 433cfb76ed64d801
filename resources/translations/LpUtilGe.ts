<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>Updating firmware.

    Please wait ...</source>
        <translation>Die Firmware wird aktualisiert.

    Bitte warten ...</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-Update</translation>
    </message>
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
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3102</comment>
        <translation>Das umgewandelte Muster konnte nicht als %s gespeichert werden; beim Stricken wird es dann nicht gefunden.</translation>
    </message>
    <message>
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>Vogelauge braucht ein Muster mit genau zwei Farben; dieser Schritt entfällt.</translation>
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
        <source>No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <comment>5101</comment>
        <translation>Kein serieller Anschluss darf geöffnet werden: Treten Sie der Gruppe dialout bei (sudo usermod -aG dialout $USER), und melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>An FTDI adapter is plugged in but has no port: the braille display service brltty has probably taken it. Without a braille display, remove it (sudo apt remove brltty) and plug the adapter in again.</source>
        <comment>5102</comment>
        <translation>Ein FTDI-Adapter ist eingesteckt, hat aber keinen Anschluss: Wahrscheinlich hat ihn der Braillezeilen-Dienst brltty belegt. Ohne Braillezeile entfernen Sie ihn (sudo apt remove brltty) und stecken den Adapter neu ein.</translation>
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
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Das kommt mit der nächsten Version des Programms.</translation>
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
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Das kommt mit der nächsten Version des Programms.</translation>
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
</TS>
