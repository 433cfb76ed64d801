<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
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
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>Updating firmware.

    Please wait ...</source>
        <translation>De firmware wordt bijgewerkt.

    Even geduld ...</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Firmware-update</translation>
    </message>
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
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3102</comment>
        <translation>Het omgezette patroon kon niet worden opgeslagen als %s; bij het breien wordt het dan niet gevonden.</translation>
    </message>
    <message>
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>Vogeloog vraagt om een patroon met precies twee kleuren; deze stap wordt overgeslagen.</translation>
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
        <source>No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <comment>5101</comment>
        <translation>U mag geen enkele seriële poort openen: word lid van de groep dialout (sudo usermod -aG dialout $USER) en meld u daarna af en weer aan.</translation>
    </message>
    <message>
        <source>An FTDI adapter is plugged in but has no port: the braille display service brltty has probably taken it. Without a braille display, remove it (sudo apt remove brltty) and plug the adapter in again.</source>
        <comment>5102</comment>
        <translation>Er is een FTDI-adapter aangesloten, maar die heeft geen poort: waarschijnlijk heeft de brailleleesregeldienst brltty hem ingepikt. Gebruikt u geen brailleleesregel, verwijder brltty dan (sudo apt remove brltty) en sluit de adapter opnieuw aan.</translation>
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
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Dit komt in de volgende versie van het programma.</translation>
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
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Dit komt in de volgende versie van het programma.</translation>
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
</TS>
