<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>CalibrateProgress</name>
    <message>
        <source>Calibration</source>
        <translation>Kalibratie</translation>
    </message>
    <message>
        <source>Sensor 1, before:</source>
        <translation>Sensor 1, vóór:</translation>
    </message>
    <message>
        <source>Sensor 1, after:</source>
        <translation>Sensor 1, na:</translation>
    </message>
    <message>
        <source>Sensor 2, before:</source>
        <translation>Sensor 2, vóór:</translation>
    </message>
    <message>
        <source>Sensor 2, after:</source>
        <translation>Sensor 2, na:</translation>
    </message>
    <message>
        <source>Last pass:</source>
        <translation>Laatste sledegang:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Right to left&lt;/b&gt;</source>
        <translation>&lt;b&gt;Van rechts naar links&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Left to right&lt;/b&gt;</source>
        <translation>&lt;b&gt;Van links naar rechts&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Sensor 1</source>
        <translation>Sensor 1</translation>
    </message>
    <message>
        <source>Sensor 1, right to left</source>
        <translation>Sensor 1, van rechts naar links</translation>
    </message>
    <message>
        <source>Sensor 1, left to right</source>
        <translation>Sensor 1, van links naar rechts</translation>
    </message>
    <message>
        <source>Sensor 2</source>
        <translation>Sensor 2</translation>
    </message>
    <message>
        <source>Sensor 2, right to left</source>
        <translation>Sensor 2, van rechts naar links</translation>
    </message>
    <message>
        <source>Sensor 2, left to right</source>
        <translation>Sensor 2, van links naar rechts</translation>
    </message>
    <message>
        <source>Bits:</source>
        <translation>Bits:</translation>
    </message>
    <message>
        <source>Move the carriage slowly across the whole bed, once in each direction. The bars show how well each sensor sees the needles.</source>
        <translation>Beweeg de slede langzaam over het hele naaldbed, één keer in elke richting. De balken tonen hoe goed elke sensor de naalden ziet.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>(c)End the measurement; the dialog closes after the pass under way.</source>
        <translation>(c)Beëindig de meting; het venster sluit na de lopende sledegang.</translation>
    </message>
    <message>
        <source>Box status:</source>
        <translation>Status van de box:</translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Right to Left</source>
        <translation>Van rechts naar links</translation>
    </message>
    <message>
        <source>Left to Right</source>
        <translation>Van links naar rechts</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Tarravelle - Configuration</source>
        <translation>Tarravelle - Configuratie</translation>
    </message>
    <message>
        <source>Choose the serial port the TN7USB box is connected to, or type its name (such as ttyUSB0), then press OK.</source>
        <translation>Kies de seriële poort waarop de TN7USB-box is aangesloten, of typ de naam ervan (bijvoorbeeld ttyUSB0), en druk dan op OK.</translation>
    </message>
    <message>
        <source>Serial &amp;ports:</source>
        <translation>Seriële &amp;poorten:</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>Seriële poorten</translation>
    </message>
    <message>
        <source>(p)The serial ports of this computer; choose the one the box is on, or sim for the built-in simulated box.</source>
        <translation>(p)De seriële poorten van deze computer; kies de poort waarop de box zit, of sim voor de ingebouwde gesimuleerde box.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>Poo&amp;rt:</translation>
    </message>
    <message>
        <source>Specify the virtual com port the TN7USB is connected to</source>
        <translation>Geef de virtuele seriële poort op waarop de TN7USB is aangesloten</translation>
    </message>
    <message>
        <source>(s)Ask for the printer and its settings each time a dialog is printed.</source>
        <translation>(s)Vraag bij elke afdruk van een venster eerst naar de printer en de instellingen.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Open de helppagina&apos;s.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Over</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Toon de versie van dit programma.</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Vernieuwen</translation>
    </message>
    <message>
        <source>(r)Look for serial ports again, for instance after plugging in the box.</source>
        <translation>(r)Zoek opnieuw naar seriële poorten, bijvoorbeeld nadat u de box hebt ingestoken.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(o)Connect to the box on this port.</source>
        <translation>(o)Maak verbinding met de box op deze poort.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>(c)Quit without connecting.</source>
        <translation>(c)Stop zonder verbinding te maken.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;Language...</source>
        <translation>&amp;Taal...</translation>
    </message>
    <message>
        <source>(l)Choose the language of the program.</source>
        <translation>(l)Kies de taal van het programma.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>Show the print &amp;dialog before printing</source>
        <translation>Afdrukvenster tonen vóór het af&amp;drukken</translation>
    </message>
    <message>
        <source>Show &amp;tool tips</source>
        <translation>&amp;Knopinfo tonen</translation>
    </message>
    <message>
        <source>(t)Show a short explanation when the mouse rests on a control.</source>
        <translation>(t)Toon een korte uitleg als de muis op een knop of veld rust.</translation>
    </message>
    <message>
        <source>Port hint</source>
        <translation>Aanwijzing bij de poorten</translation>
    </message>
    <message>
        <source>Play &amp;sounds while knitting</source>
        <translation>&amp;Geluid bij het breien</translation>
    </message>
    <message>
        <source>(s)A short sound each time the box takes the next row, another at the end of the pattern and a warning when knitting stops on a fault.</source>
        <translation>(s)Een kort geluid telkens als de box de volgende toer neemt, een ander aan het einde van het patroon en een waarschuwing als het breien door een fout stopt.</translation>
    </message>
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>New firmware available</source>
        <translation>Nieuwe firmware beschikbaar</translation>
    </message>
    <message>
        <source>Do you want to install the firmware update?</source>
        <translation>Wilt u de firmware-update installeren?</translation>
    </message>
    <message>
        <source>Update message</source>
        <translation>Melding bij de update</translation>
    </message>
    <message>
        <source>Firmware updated successfully; press OK to continue</source>
        <translation>De firmware is bijgewerkt; druk op OK om verder te gaan.</translation>
    </message>
    <message>
        <source>Failed to update firmware; reasoncode = %s

Please turn off the box, turn the box back on after a couple of seconds and press OK</source>
        <translation>De firmware kon niet worden bijgewerkt; foutcode = %s

Zet de box uit, zet hem na een paar seconden weer aan en druk op OK.</translation>
    </message>
    <message>
        <source>Stopping the link to the box ...</source>
        <translation>De verbinding met de box wordt beëindigd ...</translation>
    </message>
    <message>
        <source>Restarting the box into its loader ...</source>
        <translation>De box wordt opnieuw gestart in zijn bootloader ...</translation>
    </message>
    <message>
        <source>Erasing the old firmware ...</source>
        <translation>De oude firmware wordt gewist ...</translation>
    </message>
    <message>
        <source>Writing the new firmware ...</source>
        <translation>De nieuwe firmware wordt geschreven ...</translation>
    </message>
    <message>
        <source>Checking what was written ...</source>
        <translation>De geschreven firmware wordt gecontroleerd ...</translation>
    </message>
    <message>
        <source>firmware updated</source>
        <translation>firmware bijgewerkt</translation>
    </message>
    <message>
        <source>no image chosen</source>
        <translation>geen firmwarebestand gekozen</translation>
    </message>
    <message>
        <source>the HEX file cannot be opened</source>
        <translation>het HEX-bestand kan niet worden geopend</translation>
    </message>
    <message>
        <source>the HEX text is invalid</source>
        <translation>de inhoud van het HEX-bestand is ongeldig</translation>
    </message>
    <message>
        <source>no box in boot-loader mode was reached</source>
        <translation>er kon geen box in bootloadermodus worden bereikt</translation>
    </message>
    <message>
        <source>programming failed</source>
        <translation>programmeren mislukt</translation>
    </message>
    <message>
        <source>reading back failed</source>
        <translation>teruglezen mislukt</translation>
    </message>
    <message>
        <source>the flash differs from the image</source>
        <translation>het flashgeheugen wijkt af van het firmwarebestand</translation>
    </message>
    <message>
        <source>the closing command could not be written</source>
        <translation>de afsluitende opdracht kon niet naar de box worden verzonden</translation>
    </message>
    <message>
        <source>lploader did not run or left no result</source>
        <translation>lploader is niet gestart of heeft geen resultaat achtergelaten</translation>
    </message>
    <message>
        <source>unknown result</source>
        <translation>onbekend resultaat</translation>
    </message>
</context>
<context>
    <name>FirmwareProgress</name>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-update</translation>
    </message>
    <message>
        <source>The box is being given its new firmware. Do not switch it off or unplug it until this window closes.</source>
        <translation>De box krijgt nu zijn nieuwe firmware. Zet hem niet uit en koppel hem niet los voordat dit venster sluit.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Stap</translation>
    </message>
    <message>
        <source>Firmware written</source>
        <translation>Geschreven firmware</translation>
    </message>
    <message>
        <source>Last message of the loader</source>
        <translation>Laatste melding van het laadprogramma</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>(c)Close once the update has ended.</source>
        <translation>(c)Sluit het venster zodra de update klaar is.</translation>
    </message>
</context>
<context>
    <name>GeneralInfo</name>
    <message>
        <source>General information</source>
        <translation>Algemene informatie</translation>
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
        <translation>Tarravelle - Gegevens van de box</translation>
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
        <translation>Toer %1 van %2, slede %3</translation>
    </message>
    <message>
        <source>Start at row %1 of %2, carriage %3</source>
        <translation>Begin bij toer %1 van %2, slede %3</translation>
    </message>
    <message>
        <source>The box&apos;s firmware %1.%2 cannot knit under the computer&apos;s control. Update the firmware (Maintenance menu) to knit from here.</source>
        <translation>De firmware %1.%2 van de box kan niet breien onder besturing van de computer. Werk de firmware bij (menu Onderhoud) om van hieruit te breien.</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Breien</translation>
    </message>
    <message>
        <source>Knitting cannot start: the program could not start its knitting thread.</source>
        <translation>Het breien kan niet beginnen: het programma kon zijn breithread niet starten.</translation>
    </message>
    <message>
        <source>Cams</source>
        <translation>Nokken</translation>
    </message>
    <message>
        <source>The left cam must stand left of the right cam. The cams were not changed.</source>
        <translation>De linker nok moet links van de rechter nok staan. De nokken zijn niet gewijzigd.</translation>
    </message>
    <message>
        <source>Yarn colour %1</source>
        <translation>Garenkleur %1</translation>
    </message>
    <message>
        <source>The carriage stands here.</source>
        <translation>De slede staat hier.</translation>
    </message>
    <message>
        <source>The connection to the box was lost after row %1. Connect the box again, then press Reconnect to go on at row %2.</source>
        <translation>De verbinding met de box is verbroken na toer %1. Sluit de box opnieuw aan en druk dan op Opnieuw verbinden om verder te gaan met toer %2.</translation>
    </message>
    <message>
        <source>The connection to the box was lost before a row was knitted. Connect the box again, then press Reconnect.</source>
        <translation>De verbinding met de box is verbroken voordat er een toer gebreid was. Sluit de box opnieuw aan en druk dan op Opnieuw verbinden.</translation>
    </message>
    <message>
        <source>Knitting of this pattern stopped after row %1 last time. Go on at row %2, with the cams at %3 and %4?</source>
        <translation>Het breien van dit patroon stopte de vorige keer na toer %1. Verder gaan met toer %2, met de nokken op %3 en %4?</translation>
    </message>
    <message>
        <source>Knitting of &quot;%1&quot; stopped after row %2 of %3 last time. Open the knit window to go on at row %4?</source>
        <translation>Het breien van &quot;%1&quot; stopte de vorige keer na toer %2 van %3. Het breivenster openen om verder te gaan met toer %4?</translation>
    </message>
</context>
<context>
    <name>KnitProgress</name>
    <message>
        <source>Knit Progress</source>
        <translation>Voortgang van het breien</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Toer</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>&amp;Breien</translation>
    </message>
    <message>
        <source>(k)Knit the pattern in the box from the selected row.</source>
        <translation>(k)Brei het patroon in de box vanaf de gekozen toer.</translation>
    </message>
    <message>
        <source>&amp;Start Row...</source>
        <translation>Start&amp;toer...</translation>
    </message>
    <message>
        <source>(s)Choose the row to start at by its number.</source>
        <translation>(s)Kies de toer waarmee begonnen wordt, op nummer.</translation>
    </message>
    <message>
        <source>C&amp;ams...</source>
        <translation>&amp;Nokken...</translation>
    </message>
    <message>
        <source>(a)Set the cams: the needles the carriage knits between.</source>
        <translation>(a)Stel de nokken in: de naalden waartussen de slede breit.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Stop knitting and close the window.</source>
        <translation>Stop met breien en sluit het venster.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Rows of the pattern</source>
        <translation>Toeren van het patroon</translation>
    </message>
    <message>
        <source>(t)The rows of the pattern, the top row first. Choose a row to start knitting there.</source>
        <translation>(t)De toeren van het patroon, de bovenste eerst. Kies een toer om daar te beginnen met breien.</translation>
    </message>
    <message>
        <source>Left end of the bed</source>
        <translation>Linker einde van het naaldbed</translation>
    </message>
    <message>
        <source>Stitches between the cams</source>
        <translation>Steken tussen de nokken</translation>
    </message>
    <message>
        <source>Ro&amp;ws</source>
        <translation>T&amp;oeren</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Nok &amp;links</translation>
    </message>
    <message>
        <source>Left cam</source>
        <translation>Linker nok</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Nok &amp;rechts</translation>
    </message>
    <message>
        <source>Right cam</source>
        <translation>Rechter nok</translation>
    </message>
    <message>
        <source>C&amp;ount</source>
        <translation>&amp;Gebreid</translation>
    </message>
    <message>
        <source>Rows knitted</source>
        <translation>Gebreide toeren</translation>
    </message>
    <message>
        <source>&amp;Yarn</source>
        <translation>G&amp;aren</translation>
    </message>
    <message>
        <source>Yarn colour of the row</source>
        <translation>Garenkleur van de toer</translation>
    </message>
    <message>
        <source>Right end of the bed</source>
        <translation>Rechter einde van het naaldbed</translation>
    </message>
    <message>
        <source>St&amp;itches</source>
        <translation>Ste&amp;ken</translation>
    </message>
    <message>
        <source>Re&amp;connect</source>
        <translation>Opnieuw &amp;verbinden</translation>
    </message>
    <message>
        <source>(c)Connect to the box again after the connection was lost, and go on at the next row.</source>
        <translation>(c)Opnieuw verbinden met de box nadat de verbinding verbroken was, en verder gaan met de volgende toer.</translation>
    </message>
</context>
<context>
    <name>KnitStatus</name>
    <message>
        <source>Knit status</source>
        <translation>Breistatus</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>KslSelect</name>
    <message>
        <source>Pattern library</source>
        <translation>Patroonbibliotheek</translation>
    </message>
    <message>
        <source>Choose a &amp;pattern of the library:</source>
        <translation>Kies een &amp;patroon uit de bibliotheek:</translation>
    </message>
    <message>
        <source>Patterns of the library</source>
        <translation>Patronen in de bibliotheek</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Steken</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Toeren</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Soort</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>LanguageSelect</name>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>Choose the &amp;language of the program:</source>
        <translation>Kies de &amp;taal van het programma:</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Talen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>LivePreview</name>
    <message>
        <source>Converting ...</source>
        <translation>Bezig met omzetten ...</translation>
    </message>
    <message>
        <source>%1 stitches x %2 rows, needles %3 to %4</source>
        <translation>%1 steken x %2 toeren, naalden %3 tot %4</translation>
    </message>
    <message>
        <source>The pattern file cannot be read.</source>
        <translation>Het patroonbestand kan niet worden gelezen.</translation>
    </message>
</context>
<context>
    <name>OPTIONS</name>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Positie van de slede</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Waar de slede staat voor de eerste toer. De box meldt het; het kan hier niet worden gewijzigd.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>&amp;Starttoer</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>De starttoer moet een van de toeren van het patroon zijn.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)De toer van het patroon die het eerst gebreid wordt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>PatternField</name>
    <message>
        <source>All files</source>
        <translation>Alle bestanden</translation>
    </message>
</context>
<context>
    <name>PatternStatus</name>
    <message>
        <source>Pattern status</source>
        <translation>Patroonstatus</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>SETCAMS</name>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Nok &amp;links</translation>
    </message>
    <message>
        <source>(l)The left cam, in needles from the centre of the bed; negative to the left.</source>
        <translation>(l)De linker nok, in naalden vanaf het midden van het naaldbed; negatief naar links.</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Nok &amp;rechts</translation>
    </message>
    <message>
        <source>(r)The right cam, in needles from the centre of the bed.</source>
        <translation>(r)De rechter nok, in naalden vanaf het midden van het naaldbed.</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Positie van de slede</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Waar de slede staat voor de eerste toer. De box meldt het; het kan hier niet worden gewijzigd.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>&amp;Starttoer</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>De starttoer moet een van de toeren van het patroon zijn.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)De toer van het patroon die het eerst gebreid wordt.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Patroon:</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Patroon</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>&amp;Machine:</source>
        <translation>&amp;Machine:</translation>
    </message>
    <message>
        <source>(o)Your knitting machine: it decides how many needles there are.</source>
        <translation>(o)Uw breimachine: die bepaalt hoeveel naalden er zijn.</translation>
    </message>
    <message>
        <source>Needles:</source>
        <translation>Naalden:</translation>
    </message>
    <message>
        <source>Needles</source>
        <translation>Naalden</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breedte:</translation>
    </message>
    <message>
        <source>The width is more than the machine has needles.</source>
        <translation>De breedte is groter dan het aantal naalden van de machine.</translation>
    </message>
    <message>
        <source>(o)The width in stitches to knit; empty keeps the pattern&apos;s own width.</source>
        <translation>(o)De breedte in steken die gebreid wordt; leeg houdt de eigen breedte van het patroon.</translation>
    </message>
    <message>
        <source>&amp;Carriage starts on the left</source>
        <translation>Slede begint aan de linker&amp;zijde</translation>
    </message>
    <message>
        <source>(o)Tick when the carriage starts on the left of the bed.</source>
        <translation>(o)Vink dit aan als de slede links van het naaldbed begint.</translation>
    </message>
    <message>
        <source>Size and placement</source>
        <translation>Grootte en plaatsing</translation>
    </message>
    <message>
        <source>C&amp;entre</source>
        <translation>C&amp;entreren</translation>
    </message>
    <message>
        <source>(o)Put the pattern, or its repeats, in the middle of the width.</source>
        <translation>(o)Zet het patroon, of de herhalingen ervan, in het midden van de breedte.</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Herhalen</translation>
    </message>
    <message>
        <source>(o)Fill the width with repeats of the pattern.</source>
        <translation>(o)Vul de breedte met herhalingen van het patroon.</translation>
    </message>
    <message>
        <source>&amp;Spaced</source>
        <translation>Met &amp;tussenruimte</translation>
    </message>
    <message>
        <source>(o)The pattern twice, each beside a blank of its own width.</source>
        <translation>(o)Het patroon twee keer, elk naast een lege strook van zijn eigen breedte.</translation>
    </message>
    <message>
        <source>&amp;Left margin:</source>
        <translation>&amp;Linkermarge:</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Linkermarge</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the left.</source>
        <translation>(o)Steken in de achtergrondkleur die links worden toegevoegd.</translation>
    </message>
    <message>
        <source>R&amp;ight margin:</source>
        <translation>&amp;Rechtermarge:</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Rechtermarge</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the right.</source>
        <translation>(o)Steken in de achtergrondkleur die rechts worden toegevoegd.</translation>
    </message>
    <message>
        <source>From stitch:</source>
        <translation>Van steek:</translation>
    </message>
    <message>
        <source>From stitch</source>
        <translation>Van steek</translation>
    </message>
    <message>
        <source>(o)Use only this part of the picture: stitch and row numbers from 1; 0 means the edge.</source>
        <translation>(o)Gebruik alleen dit deel van de afbeelding: steek- en toernummers vanaf 1; 0 betekent de rand.</translation>
    </message>
    <message>
        <source>To stitch:</source>
        <translation>Tot steek:</translation>
    </message>
    <message>
        <source>To stitch</source>
        <translation>Tot steek</translation>
    </message>
    <message>
        <source>From row:</source>
        <translation>Van toer:</translation>
    </message>
    <message>
        <source>From row</source>
        <translation>Van toer</translation>
    </message>
    <message>
        <source>To row:</source>
        <translation>Tot toer:</translation>
    </message>
    <message>
        <source>To row</source>
        <translation>Tot toer</translation>
    </message>
    <message>
        <source>Rows and stitches</source>
        <translation>Toeren en steken</translation>
    </message>
    <message>
        <source>&amp;Double rows</source>
        <translation>&amp;Dubbele toeren</translation>
    </message>
    <message>
        <source>(o)Knit every row twice.</source>
        <translation>(o)Brei elke toer twee keer.</translation>
    </message>
    <message>
        <source>D&amp;ouble stitches</source>
        <translation>D&amp;ubbele steken</translation>
    </message>
    <message>
        <source>(o)Knit every stitch twice.</source>
        <translation>(o)Brei elke steek twee keer.</translation>
    </message>
    <message>
        <source>&amp;Upside down</source>
        <translation>&amp;Ondersteboven</translation>
    </message>
    <message>
        <source>(o)Turn the pattern top to bottom.</source>
        <translation>(o)Draai het patroon om van boven naar onder.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Omgekeerd</translation>
    </message>
    <message>
        <source>(o)Turn the pattern left to right.</source>
        <translation>(o)Draai het patroon om van links naar rechts.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegelen</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern.</source>
        <translation>(o)Zet een spiegelbeeld naast het patroon.</translation>
    </message>
    <message>
        <source>C&amp;hevron</source>
        <translation>&amp;Chevron</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern without repeating the edge stitches.</source>
        <translation>(o)Zet een spiegelbeeld naast het patroon zonder de randsteken te herhalen.</translation>
    </message>
    <message>
        <source>Mirror ver&amp;tically</source>
        <translation>Vertic&amp;aal spiegelen</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern.</source>
        <translation>(o)Zet een spiegelbeeld boven het patroon.</translation>
    </message>
    <message>
        <source>Re&amp;flection</source>
        <translation>&amp;Weerspiegelen</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern without repeating the edge row.</source>
        <translation>(o)Zet een spiegelbeeld boven het patroon zonder de randtoer te herhalen.</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Kleuren</translation>
    </message>
    <message>
        <source>&amp;Negative</source>
        <translation>&amp;Negatief</translation>
    </message>
    <message>
        <source>E&amp;xchange</source>
        <translation>Verw&amp;isselen</translation>
    </message>
    <message>
        <source>&amp;Birdseye (left)</source>
        <translation>Vogeloog (lin&amp;ks)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the left.</source>
        <translation>(o)Vogeloogachterkant in de contrastkleur, links beginnend.</translation>
    </message>
    <message>
        <source>Birdse&amp;ye (right)</source>
        <translation>Vo&amp;geloog (rechts)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the right.</source>
        <translation>(o)Vogeloogachterkant in de contrastkleur, rechts beginnend.</translation>
    </message>
    <message>
        <source>End needle selection</source>
        <translation>Eindnaaldselectie</translation>
    </message>
    <message>
        <source>(o)The end needles of every row knit the contrast colour.</source>
        <translation>(o)De eindnaalden van elke toer breien de contrastkleur.</translation>
    </message>
    <message>
        <source>Technique</source>
        <translation>Techniek</translation>
    </message>
    <message>
        <source>S&amp;kip stitch</source>
        <translation>&amp;Steek overslaan</translation>
    </message>
    <message>
        <source>(o)Knit three to six colours with skip stitch.</source>
        <translation>(o)Brei drie tot zes kleuren met de techniek steek overslaan.</translation>
    </message>
    <message>
        <source>F&amp;airisle rib</source>
        <translation>&amp;Fairisle-rib</translation>
    </message>
    <message>
        <source>(o)Knit several colours as fairisle rib.</source>
        <translation>(o)Brei meerdere kleuren als fairisle-rib.</translation>
    </message>
    <message>
        <source>&amp;Jacquard</source>
        <translation>&amp;Jacquard</translation>
    </message>
    <message>
        <source>(o)Knit several colours as jacquard, one pass per colour.</source>
        <translation>(o)Brei meerdere kleuren als jacquard, één sledegang per kleur.</translation>
    </message>
    <message>
        <source>Double bed</source>
        <translation>Dubbel bed</translation>
    </message>
    <message>
        <source>(o)The double-bed form of skip stitch and jacquard.</source>
        <translation>(o)Steek overslaan en jacquard in de vorm voor dubbel bed.</translation>
    </message>
    <message>
        <source>Wra&amp;p</source>
        <translation>Doorlo&amp;pend</translation>
    </message>
    <message>
        <source>(o)The box starts again at the first row when the pattern ends.</source>
        <translation>(o)Aan het einde van het patroon begint de box weer bij de eerste toer.</translation>
    </message>
    <message>
        <source>Preview of the converted pattern</source>
        <translation>Voorbeeld van het omgezette patroon</translation>
    </message>
    <message>
        <source>(w)The pattern as the box will knit it, on the needle bed.</source>
        <translation>(w)Het patroon zoals de box het gaat breien, op het naaldbed.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Voorbeeld</translation>
    </message>
    <message>
        <source>(v)Open the converted pattern as a page in your browser.</source>
        <translation>(v)Open het omgezette patroon als pagina in uw browser.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Afdrukken</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Druk dit venster af.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(k)Convert the pattern and send it to the box.</source>
        <translation>(k)Zet het patroon om en stuur het naar de box.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>(o)Knit the picture as a negative: background stitches become pattern stitches and the other way round.</source>
        <translation>(o)Brei de afbeelding in negatief: achtergrondsteken worden patroonsteken en andersom.</translation>
    </message>
    <message>
        <source>(o)Keep the picture, but let the two yarns change places: the background is knitted in the contrast yarn.</source>
        <translation>(o)Behoud de afbeelding, maar laat de twee garens van plaats wisselen: de achtergrond wordt in het contrastgaren gebreid.</translation>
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
        <translation>De verbinding met de box op poort %s kon niet worden gestart (systeemfout %d).</translation>
    </message>
    <message>
        <source>No box answers on port %s. Check the cable and the port, then try again.</source>
        <comment>3003</comment>
        <translation>Op poort %s antwoordt geen box. Controleer de kabel en de poort en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Choose pattern</source>
        <comment>3004</comment>
        <translation>Patroon kiezen</translation>
    </message>
    <message>
        <source>No pattern was chosen.</source>
        <comment>3005</comment>
        <translation>Er is geen patroon gekozen.</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <comment>3006</comment>
        <translation>Huidig patroon</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3007</comment>
        <translation>Het bestand %s heeft geen extensie, dus het patroonformaat is onbekend.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read: its format is not known or the file is damaged.</source>
        <comment>3008</comment>
        <translation>Het patroonbestand %s kan niet worden gelezen: het formaat is onbekend of het bestand is beschadigd.</translation>
    </message>
    <message>
        <source>&gt;&gt;Printing...</source>
        <comment>3009</comment>
        <translation>&gt;&gt;Afdrukken...</translation>
    </message>
    <message>
        <source>The help file %s is missing.</source>
        <comment>3011</comment>
        <translation>Het helpbestand %s ontbreekt.</translation>
    </message>
    <message>
        <source>Link to the box</source>
        <comment>3014</comment>
        <translation>Verbinding met de box</translation>
    </message>
    <message>
        <source>The link to the box has stopped (code 0x%X).</source>
        <comment>3015</comment>
        <translation>De verbinding met de box is verbroken (code 0x%X).</translation>
    </message>
    <message>
        <source>The port %s cannot be opened (system error %d).</source>
        <comment>3016</comment>
        <translation>De poort %s kan niet worden geopend (systeemfout %d).</translation>
    </message>
    <message>
        <source>The box sent reply %d to request %d.</source>
        <comment>3017</comment>
        <translation>De box gaf antwoord %d op verzoek %d.</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x81).</source>
        <comment>3018</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x81).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x82).</source>
        <comment>3019</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x82).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x83).</source>
        <comment>3020</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x83).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x84).</source>
        <comment>3021</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x84).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x85).</source>
        <comment>3022</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x85).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x86).</source>
        <comment>3023</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x86).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x87).</source>
        <comment>3024</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x87).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x88).</source>
        <comment>3025</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x88).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x89).</source>
        <comment>3026</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x89).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A).</source>
        <comment>3027</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x8A).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A, %s side, %u, %u).</source>
        <comment>3028</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x8A, kant %s, %u, %u).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8C).</source>
        <comment>3029</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x8C).</translation>
    </message>
    <message>
        <source>The operation failed with code %d.</source>
        <comment>3030</comment>
        <translation>De bewerking is mislukt met code %d.</translation>
    </message>
    <message>
        <source>Pattern conversion</source>
        <comment>3031</comment>
        <translation>Patroon omzetten</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern header (code %d).</source>
        <comment>3032</comment>
        <translation>Geen antwoord van de box op de patroonkop (code %d).</translation>
    </message>
    <message>
        <source>&gt;&gt;Send aborted</source>
        <comment>3033</comment>
        <translation>&gt;&gt;Verzenden afgebroken</translation>
    </message>
    <message>
        <source>No answer from the box to a pattern row (code %d).</source>
        <comment>3034</comment>
        <translation>Geen antwoord van de box op een patroontoer (code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the end of the pattern (code %d).</source>
        <comment>3035</comment>
        <translation>Geen antwoord van de box op het einde van het patroon (code %d).</translation>
    </message>
    <message>
        <source>The box holds a pattern with checksum %s, but %s was sent.</source>
        <comment>3036</comment>
        <translation>De box bevat een patroon met controlegetal %s, maar er is %s verzonden.</translation>
    </message>
    <message>
        <source>&gt;&gt;Send finished</source>
        <comment>3037</comment>
        <translation>&gt;&gt;Verzenden voltooid</translation>
    </message>
    <message>
        <source>No pattern file was chosen.</source>
        <comment>3038</comment>
        <translation>Er is geen patroonbestand gekozen.</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3039</comment>
        <translation>Het bestand %s heeft geen extensie, dus het patroonformaat is onbekend.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read.</source>
        <comment>3040</comment>
        <translation>Het patroonbestand %s kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; only 2 to 6 colours can be knitted.</source>
        <comment>3041</comment>
        <translation>Het patroon heeft %d kleuren in één toer; er kunnen maar 2 tot 6 kleuren gebreid worden.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; end needle selection works with two colours only.</source>
        <comment>3042</comment>
        <translation>Het patroon heeft %d kleuren in één toer; eindnaaldselectie werkt alleen met twee kleuren.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row: choose skip stitch, fairisle rib or jacquard.</source>
        <comment>3043</comment>
        <translation>Het patroon heeft %d kleuren in één toer: kies steek overslaan, fairisle-rib of jacquard.</translation>
    </message>
    <message>
        <source>Exchange and negative need exactly two colours in every row; the pattern has %d.</source>
        <comment>3044</comment>
        <translation>Verwisselen en negatief vragen precies twee kleuren in elke toer; het patroon heeft er %d.</translation>
    </message>
    <message>
        <source>This technique works on pairs of rows, and the pattern has an odd number of rows.</source>
        <comment>3045</comment>
        <translation>Deze techniek werkt met paren toeren, en het patroon heeft een oneven aantal toeren.</translation>
    </message>
    <message>
        <source>The pattern would become too large for the box (%s: %d rows of %d stitches).</source>
        <comment>3046</comment>
        <translation>Het patroon zou te groot worden voor de box (%s: %d toeren van %d steken).</translation>
    </message>
    <message>
        <source>Skip stitch needs each pair of rows to be the same, but rows %d and %d differ.</source>
        <comment>3047</comment>
        <translation>Steek overslaan vraagt dat de twee toeren van elk paar gelijk zijn, maar toer %d en %d verschillen.</translation>
    </message>
    <message>
        <source>Fairisle rib is not possible with the colours of this pattern.</source>
        <comment>3048</comment>
        <translation>Fairisle-rib is niet mogelijk met de kleuren van dit patroon.</translation>
    </message>
    <message>
        <source>The machine has %d needles but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3049</comment>
        <translation>De machine heeft %d naalden, maar het patroon is %d steken breed. Een ander bestand kiezen?</translation>
    </message>
    <message>
        <source>The machine needs at least %d stitches but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3050</comment>
        <translation>De machine heeft minstens %d steken nodig, maar het patroon is %d steken breed. Een ander bestand kiezen?</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern status request (code %d).</source>
        <comment>3051</comment>
        <translation>Geen antwoord van de box op de vraag naar de patroonstatus (code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to a row request (code %d).</source>
        <comment>3052</comment>
        <translation>Geen antwoord van de box op de vraag om een toer (code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the cam setting (code %d).</source>
        <comment>3053</comment>
        <translation>Geen antwoord van de box op het instellen van de nokken (code %d).</translation>
    </message>
    <message>
        <source>Receiving from the box failed (code %d).</source>
        <comment>3054</comment>
        <translation>Ontvangen van de box is mislukt (code %d).</translation>
    </message>
    <message>
        <source>The pattern in the box does not match any pattern sent from this computer.</source>
        <comment>3055</comment>
        <translation>Het patroon in de box komt met geen enkel patroon overeen dat vanaf deze computer is verzonden.</translation>
    </message>
    <message>
        <source>The calibration was stopped by the box.</source>
        <comment>3056</comment>
        <translation>De kalibratie is door de box gestopt.</translation>
    </message>
    <message>
        <source>The calibration is stopping; the dialog closes after the next reply.</source>
        <comment>3057</comment>
        <translation>De kalibratie wordt gestopt; het venster sluit na het volgende antwoord.</translation>
    </message>
    <message>
        <source>End needle selection cannot be combined with skip stitch, fairisle rib or jacquard.</source>
        <comment>3058</comment>
        <translation>Eindnaaldselectie kan niet samen met steek overslaan, fairisle-rib of jacquard.</translation>
    </message>
    <message>
        <source>Choose only one of skip stitch, fairisle rib and jacquard.</source>
        <comment>3059</comment>
        <translation>Kies maar één van steek overslaan, fairisle-rib en jacquard.</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>3060</comment>
        <translation>Kalibratie</translation>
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
        <translation>&gt;&gt;Verzenden...</translation>
    </message>
    <message>
        <source>&gt;&gt;Send cancelled</source>
        <comment>3067</comment>
        <translation>&gt;&gt;Verzenden geannuleerd</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>3069</comment>
        <translation>Poort</translation>
    </message>
    <message>
        <source>The adapter on this port was unplugged.</source>
        <comment>3070</comment>
        <translation>De adapter op deze poort is losgekoppeld.</translation>
    </message>
    <message>
        <source>Open pattern</source>
        <comment>3071</comment>
        <translation>Patroon openen</translation>
    </message>
    <message>
        <source>Read pattern</source>
        <comment>3072</comment>
        <translation>Patroon uitlezen</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieving...</source>
        <comment>3073</comment>
        <translation>&gt;&gt;Uitlezen...</translation>
    </message>
    <message>
        <source>Knitting</source>
        <comment>3074</comment>
        <translation>Breien</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting</source>
        <comment>3075</comment>
        <translation>&gt;&gt;Breien</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8B, %s side, %u, %u).</source>
        <comment>3076</comment>
        <translation>De box heeft het verzoek geweigerd (status 0x8B, kant %s, %u, %u).</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieval finished</source>
        <comment>3077</comment>
        <translation>&gt;&gt;Uitlezen voltooid</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting finished</source>
        <comment>3078</comment>
        <translation>&gt;&gt;Breien voltooid</translation>
    </message>
    <message>
        <source>Lace pattern fault: %s in row %d at stitch %d.</source>
        <comment>3086</comment>
        <translation>Fout in het ajourpatroon: %s in toer %d bij steek %d.</translation>
    </message>
    <message>
        <source>three holes side by side</source>
        <comment>3087</comment>
        <translation>drie gaatjes naast elkaar</translation>
    </message>
    <message>
        <source>a stitch symbol out of place</source>
        <comment>3088</comment>
        <translation>een steeksymbool op de verkeerde plaats</translation>
    </message>
    <message>
        <source>a transfer chain that does not end</source>
        <comment>3089</comment>
        <translation>een overhaalketting die niet eindigt</translation>
    </message>
    <message>
        <source>a hole above a hole</source>
        <comment>3090</comment>
        <translation>een gaatje boven een gaatje</translation>
    </message>
    <message>
        <source>A knit option is not valid: %s.</source>
        <comment>3092</comment>
        <translation>Een breioptie is ongeldig: %s.</translation>
    </message>
    <message>
        <source>The position lies farther from the middle than the pattern is wide.</source>
        <comment>3094</comment>
        <translation>De positie ligt verder van het midden dan het patroon breed is.</translation>
    </message>
    <message>
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>Vogeloog vraagt om een patroon met precies twee kleuren; deze stap wordt overgeslagen.</translation>
    </message>
    <message>
        <source>The pattern in the box is incomplete: its send did not finish, so the box never confirmed it. Send the pattern again before knitting.</source>
        <comment>3125</comment>
        <translation>Het patroon in de box is onvolledig: het verzenden is niet afgemaakt, dus de box heeft het nooit bevestigd. Verzend het patroon opnieuw voordat u gaat breien.</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <comment>5001</comment>
        <translation>Firmware-hoofdversie</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <comment>5002</comment>
        <translation>Firmware-subversie</translation>
    </message>
    <message>
        <source>Year made</source>
        <comment>5003</comment>
        <translation>Productiejaar</translation>
    </message>
    <message>
        <source>Serial number</source>
        <comment>5004</comment>
        <translation>Serienummer</translation>
    </message>
    <message>
        <source>Month made</source>
        <comment>5005</comment>
        <translation>Productiemaand</translation>
    </message>
    <message>
        <source>Memory type</source>
        <comment>5006</comment>
        <translation>Geheugentype</translation>
    </message>
    <message>
        <source>Memory chips</source>
        <comment>5007</comment>
        <translation>Geheugenchips</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>5008</comment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Connection</source>
        <comment>5009</comment>
        <translation>Aansluiting</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>5010</comment>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Counter</source>
        <comment>5011</comment>
        <translation>Teller</translation>
    </message>
    <message>
        <source>Status code</source>
        <comment>5012</comment>
        <translation>Statuscode</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>5013</comment>
        <translation>Richting</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>5014</comment>
        <translation>Toeren</translation>
    </message>
    <message>
        <source>Stitches</source>
        <comment>5015</comment>
        <translation>Steken</translation>
    </message>
    <message>
        <source>Checksum</source>
        <comment>5016</comment>
        <translation>Controlegetal</translation>
    </message>
    <message>
        <source>Pattern name</source>
        <comment>5017</comment>
        <translation>Patroonnaam</translation>
    </message>
    <message>
        <source>Carriage side</source>
        <comment>5018</comment>
        <translation>Kant van de slede</translation>
    </message>
    <message>
        <source>Current row</source>
        <comment>5019</comment>
        <translation>Huidige toer</translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <comment>5020</comment>
        <translation>Temperatuur (°C)</translation>
    </message>
    <message>
        <source>Reset cause</source>
        <comment>5021</comment>
        <translation>Oorzaak van de herstart</translation>
    </message>
    <message>
        <source>Info bits</source>
        <comment>5022</comment>
        <translation>Infobits</translation>
    </message>
    <message>
        <source>All pattern files</source>
        <comment>3063</comment>
        <translation>Alle patroonbestanden</translation>
    </message>
    <message>
        <source>Design charts (.pat)</source>
        <comment>3064</comment>
        <translation>Breiontwerpen (.pat)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bmp)</source>
        <comment>3068</comment>
        <translation>Windows-bitmaps (.bmp)</translation>
    </message>
    <message>
        <source>Stitch charts (.stc)</source>
        <comment>3079</comment>
        <translation>Steekdiagrammen (.stc)</translation>
    </message>
    <message>
        <source>Chart files (.sbr)</source>
        <comment>3080</comment>
        <translation>Diagrambestanden (.sbr)</translation>
    </message>
    <message>
        <source>Chart files (.dat)</source>
        <comment>3081</comment>
        <translation>Diagrambestanden (.dat)</translation>
    </message>
    <message>
        <source>CUT pictures (.cut)</source>
        <comment>3082</comment>
        <translation>CUT-afbeeldingen (.cut)</translation>
    </message>
    <message>
        <source>PCX pictures (.pcx)</source>
        <comment>3083</comment>
        <translation>PCX-afbeeldingen (.pcx)</translation>
    </message>
    <message>
        <source>Chart files (.cst)</source>
        <comment>3084</comment>
        <translation>Diagrambestanden (.cst)</translation>
    </message>
    <message>
        <source>Chart files (.stp)</source>
        <comment>3085</comment>
        <translation>Diagrambestanden (.stp)</translation>
    </message>
    <message>
        <source>Text patterns (.txt)</source>
        <comment>3091</comment>
        <translation>Tekstpatronen (.txt)</translation>
    </message>
    <message>
        <source>Chart files (.nit)</source>
        <comment>3093</comment>
        <translation>Diagrambestanden (.nit)</translation>
    </message>
    <message>
        <source>Netpbm bitmaps (.pbm)</source>
        <comment>3095</comment>
        <translation>Netpbm-zwart-witafbeeldingen (.pbm)</translation>
    </message>
    <message>
        <source>Netpbm grey maps (.pgm)</source>
        <comment>3096</comment>
        <translation>Netpbm-grijswaardenafbeeldingen (.pgm)</translation>
    </message>
    <message>
        <source>Netpbm pixel maps (.ppm)</source>
        <comment>3097</comment>
        <translation>Netpbm-kleurenafbeeldingen (.ppm)</translation>
    </message>
    <message>
        <source>Chart files (.ksw)</source>
        <comment>3098</comment>
        <translation>Diagrambestanden (.ksw)</translation>
    </message>
    <message>
        <source>Pattern libraries (.ksl)</source>
        <comment>3099</comment>
        <translation>Patroonbibliotheken (.ksl)</translation>
    </message>
    <message>
        <source>Chart files (.mt)</source>
        <comment>3121</comment>
        <translation>Diagrambestanden (.mt)</translation>
    </message>
    <message>
        <source>Chart files (.mtf)</source>
        <comment>3123</comment>
        <translation>Diagrambestanden (.mtf)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bpt)</source>
        <comment>3065</comment>
        <translation>Windows-bitmaps (.bpt)</translation>
    </message>
    <message>
        <source>PCX pictures (.qpa)</source>
        <comment>3120</comment>
        <translation>PCX-afbeeldingen (.qpa)</translation>
    </message>
    <message>
        <source>No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <comment>5101</comment>
        <translation>U mag geen enkele seriële poort openen: word lid van de groep dialout (sudo usermod -aG dialout $USER) en meld u daarna af en weer aan.</translation>
    </message>
    <message>
        <source>An FTDI adapter is plugged in but has no port: the braille display service brltty has probably taken it. Without a braille display, remove it (sudo apt remove brltty) and plug the adapter in again.</source>
        <comment>5102</comment>
        <translation>Er is een FTDI-adapter aangesloten, maar die heeft geen poort: waarschijnlijk heeft de brailleleesregeldienst brltty hem ingepikt. Gebruikt u geen brailleleesregel, verwijder brltty dan (sudo apt remove brltty) en sluit de adapter opnieuw aan.</translation>
    </message>
    <message>
        <source>Fair isle</source>
        <comment>3100</comment>
        <translation>Fair isle</translation>
    </message>
    <message>
        <source>Tuck stitch</source>
        <comment>3101</comment>
        <translation>Tuksteek</translation>
    </message>
    <message>
        <source>Slip stitch</source>
        <comment>3102</comment>
        <translation>Slipsteek</translation>
    </message>
    <message>
        <source>Lace</source>
        <comment>3103</comment>
        <translation>Kant</translation>
    </message>
    <message>
        <source>Fine lace</source>
        <comment>3104</comment>
        <translation>Fijne kant</translation>
    </message>
    <message>
        <source>Thread lace</source>
        <comment>3105</comment>
        <translation>Draadkant</translation>
    </message>
    <message>
        <source>Weaving</source>
        <comment>3106</comment>
        <translation>Weven</translation>
    </message>
    <message>
        <source>Plating</source>
        <comment>3107</comment>
        <translation>Plateren</translation>
    </message>
    <message>
        <source>Single-bed jacquard</source>
        <comment>3108</comment>
        <translation>Jacquard op één bed</translation>
    </message>
    <message>
        <source>Double-bed jacquard</source>
        <comment>3109</comment>
        <translation>Jacquard op dubbel bed</translation>
    </message>
    <message>
        <source>Skip stitch</source>
        <comment>3110</comment>
        <translation>Steek overslaan</translation>
    </message>
    <message>
        <source>Fairisle rib</source>
        <comment>3111</comment>
        <translation>Fairisle-rib</translation>
    </message>
    <message>
        <source>Intarsia</source>
        <comment>3112</comment>
        <translation>Intarsia</translation>
    </message>
    <message>
        <source>Cable</source>
        <comment>3113</comment>
        <translation>Kabel</translation>
    </message>
    <message>
        <source>Motif</source>
        <comment>3114</comment>
        <translation>Motief</translation>
    </message>
    <message>
        <source>Border</source>
        <comment>3115</comment>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Lettering</source>
        <comment>3116</comment>
        <translation>Letters</translation>
    </message>
    <message>
        <source>Picture</source>
        <comment>3117</comment>
        <translation>Afbeelding</translation>
    </message>
    <message>
        <source>Other type</source>
        <comment>3118</comment>
        <translation>Ander soort</translation>
    </message>
    <message>
        <source>No type</source>
        <comment>3119</comment>
        <translation>Geen soort</translation>
    </message>
    <message>
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3122</comment>
        <translation>Het omgezette patroon kon niet worden opgeslagen als %s; bij het breien wordt het dan niet gevonden.</translation>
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
        <translation>H&amp;uidig patroon:</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <translation>Huidig patroon</translation>
    </message>
    <message>
        <source>(p)The pattern file to send to the box.</source>
        <translation>(p)Het patroonbestand dat naar de box gaat.</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Bladeren</translation>
    </message>
    <message>
        <source>(b)Browse</source>
        <translation>(b)Bladeren</translation>
    </message>
    <message>
        <source>Pattern picture</source>
        <translation>Afbeelding van het patroon</translation>
    </message>
    <message>
        <source>&lt;b&gt;The box&lt;/b&gt;</source>
        <translation>&lt;b&gt;De box&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pattern in the box:</source>
        <translation>Patroon in de box:</translation>
    </message>
    <message>
        <source>Pattern in the box</source>
        <translation>Patroon in de box</translation>
    </message>
    <message>
        <source>Box firmware:</source>
        <translation>Firmware van de box:</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <translation>Firmware-hoofdversie</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <translation>Firmware-subversie</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Poort:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>&lt;b&gt;The current pattern&lt;/b&gt;</source>
        <translation>&lt;b&gt;Het huidige patroon&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Steken:</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Steken</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Toeren:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Toeren</translation>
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
        <translation>&amp;Verzenden</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>&amp;Breien</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>(i)Show what the box reports about itself.</source>
        <translation>(i)Toon wat de box over zichzelf meldt.</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Afdrukken</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Open de helppagina&apos;s.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Over</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Toon de versie van dit programma.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Thank you for using Tarravelle Utility. Have a nice day and goodbye.</source>
        <translation>Bedankt voor het gebruiken van Tarravelle Utility. Nog een fijne dag en tot ziens!</translation>
    </message>
    <message>
        <source>(c)End the program.</source>
        <translation>(c)Sluit het programma af.</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>In&amp;stellingen</translation>
    </message>
    <message>
        <source>&amp;Configure...</source>
        <translation>&amp;Configureren...</translation>
    </message>
    <message>
        <source>(g)Choose another port or language.</source>
        <translation>(g)Kies een andere poort of taal.</translation>
    </message>
    <message>
        <source>(f)The current pattern; drop a pattern file here to open it.</source>
        <translation>(f)Het huidige patroon; sleep een patroonbestand hierheen om het te openen.</translation>
    </message>
    <message>
        <source>(d)Fit the pattern to your machine and send it to the box.</source>
        <translation>(d)Pas het patroon aan uw machine aan en stuur het naar de box.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Weergeven</translation>
    </message>
    <message>
        <source>(v)Show the whole pattern as a page in your browser.</source>
        <translation>(v)Toon het hele patroon als pagina in uw browser.</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Druk dit venster af.</translation>
    </message>
    <message>
        <source>Default colou&amp;rs...</source>
        <translation>Standaard&amp;kleuren...</translation>
    </message>
    <message>
        <source>(r)Choose the 16 colours offered in the colour dialog.</source>
        <translation>(r)Kies de 16 kleuren die het kleurenvenster aanbiedt.</translation>
    </message>
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Brei het patroon in de box toer na toer, het scherm volgt de slede.</translation>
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
        <translation>Patroon naar Tarravelle</translation>
    </message>
    <message>
        <source>Pattern from Tarravelle</source>
        <translation>Patroon uit Tarravelle</translation>
    </message>
    <message>
        <source>Pattern Status</source>
        <translation>Patroonstatus</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Breien</translation>
    </message>
    <message>
        <source>Knit Status</source>
        <translation>Breistatus</translation>
    </message>
    <message>
        <source>General Info</source>
        <translation>Algemene informatie</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibreren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Brei het patroon in de box toer na toer, het scherm volgt de slede.</translation>
    </message>
</context>
<context>
    <name>XABOUT</name>
    <message>
        <source>About Tarravelle</source>
        <translation>Over Tarravelle</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmapictogram</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Loads knitting patterns, fits them to your machine, sends them to the TN7USB box and follows the carriage while you knit.</source>
        <translation>Laadt breipatronen, past ze aan uw machine aan, stuurt ze naar de TN7USB-box en volgt de slede terwijl u breit.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Systeem</translation>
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
        <translation>Veltrano – Help</translation>
    </message>
    <message>
        <source>Open the help pages in your browser, in the language of your choice:</source>
        <translation>Open de helppagina&apos;s in uw browser, in de taal van uw keuze:</translation>
    </message>
    <message>
        <source>Help in English</source>
        <translation>Help in het Engels</translation>
    </message>
    <message>
        <source>Help in Nederlands</source>
        <translation>Help in het Nederlands</translation>
    </message>
    <message>
        <source>Help in Français</source>
        <translation>Help in het Frans</translation>
    </message>
    <message>
        <source>Help in Deutsch</source>
        <translation>Help in het Duits</translation>
    </message>
    <message>
        <source>Help in Suomi</source>
        <translation>Help in het Fins</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>XfrProgress</name>
    <message>
        <source>Transfer Progress</source>
        <translation>Voortgang overdracht</translation>
    </message>
    <message>
        <source>Rows sent</source>
        <translation>Verzonden toeren</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Patroon:</translation>
    </message>
    <message>
        <source>Checksum:</source>
        <translation>Controlegetal:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Toeren:</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Steken:</translation>
    </message>
    <message>
        <source>Current row:</source>
        <translation>Huidige toer:</translation>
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
        <translation>(k)De box heeft het patroon: sluit het venster; het patroon blijft in de box.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>(c)Stop the transfer after the row being sent; press again to close.</source>
        <translation>(c)Stop de overdracht na de toer die nu verzonden wordt; druk nogmaals om te sluiten.</translation>
    </message>
    <message>
        <source>Rows read</source>
        <translation>Uitgelezen toeren</translation>
    </message>
    <message>
        <source>(k)Close: the pattern has been read.</source>
        <translation>(k)Sluit het venster: het patroon is uitgelezen.</translation>
    </message>
    <message>
        <source>(c)Close once the reading has ended.</source>
        <translation>(c)Sluit het venster zodra het uitlezen klaar is.</translation>
    </message>
</context>
</TS>
