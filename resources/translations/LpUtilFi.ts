<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi" sourcelanguage="en">
<context>
    <name>CalibrateProgress</name>
    <message>
        <source>Calibration</source>
        <translation>Kalibrointi</translation>
    </message>
    <message>
        <source>Sensor 1, before:</source>
        <translation>Anturi 1, ennen:</translation>
    </message>
    <message>
        <source>Sensor 1, after:</source>
        <translation>Anturi 1, jälkeen:</translation>
    </message>
    <message>
        <source>Sensor 2, before:</source>
        <translation>Anturi 2, ennen:</translation>
    </message>
    <message>
        <source>Sensor 2, after:</source>
        <translation>Anturi 2, jälkeen:</translation>
    </message>
    <message>
        <source>Last pass:</source>
        <translation>Viimeisin kulku:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Right to left&lt;/b&gt;</source>
        <translation>&lt;b&gt;Oikealta vasemmalle&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Left to right&lt;/b&gt;</source>
        <translation>&lt;b&gt;Vasemmalta oikealle&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Sensor 1</source>
        <translation>Anturi 1</translation>
    </message>
    <message>
        <source>Sensor 1, right to left</source>
        <translation>Anturi 1, oikealta vasemmalle</translation>
    </message>
    <message>
        <source>Sensor 1, left to right</source>
        <translation>Anturi 1, vasemmalta oikealle</translation>
    </message>
    <message>
        <source>Sensor 2</source>
        <translation>Anturi 2</translation>
    </message>
    <message>
        <source>Sensor 2, right to left</source>
        <translation>Anturi 2, oikealta vasemmalle</translation>
    </message>
    <message>
        <source>Sensor 2, left to right</source>
        <translation>Anturi 2, vasemmalta oikealle</translation>
    </message>
    <message>
        <source>Bits:</source>
        <translation>Bitit:</translation>
    </message>
    <message>
        <source>Move the carriage slowly across the whole bed, once in each direction. The bars show how well each sensor sees the needles.</source>
        <translation>Vie kelkka hitaasti koko neulapedin yli kerran kumpaankin suuntaan. Palkit näyttävät, kuinka hyvin kumpikin anturi havaitsee neulat.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>(c)End the measurement; the dialog closes after the pass under way.</source>
        <translation>(c)Lopeta mittaus; ikkuna sulkeutuu käynnissä olevan kulun jälkeen.</translation>
    </message>
    <message>
        <source>Box status:</source>
        <translation>Laitteen tila:</translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Right to Left</source>
        <translation>Oikealta vasemmalle</translation>
    </message>
    <message>
        <source>Left to Right</source>
        <translation>Vasemmalta oikealle</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Tarravelle - Configuration</source>
        <translation>Tarravelle - Määritykset</translation>
    </message>
    <message>
        <source>Choose the serial port the TN7USB box is connected to, or type its name (such as ttyUSB0), then press OK.</source>
        <translation>Valitse sarjaportti, johon TN7USB-laite on kytketty, tai kirjoita portin nimi (esimerkiksi ttyUSB0) ja paina OK.</translation>
    </message>
    <message>
        <source>Serial &amp;ports:</source>
        <translation>&amp;Sarjaportit:</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>Sarjaportit</translation>
    </message>
    <message>
        <source>(p)The serial ports of this computer; choose the one the box is on, or sim for the built-in simulated box.</source>
        <translation>(p)Tämän tietokoneen sarjaportit. Valitse se, johon laite on kytketty, tai sim, jos haluat käyttää ohjelman omaa simuloitua laitetta.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Portti</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Sovitin</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>P&amp;ortti:</translation>
    </message>
    <message>
        <source>Specify the virtual com port the TN7USB is connected to</source>
        <translation>Anna virtuaalinen sarjaportti, johon TN7USB on kytketty</translation>
    </message>
    <message>
        <source>(s)Ask for the printer and its settings each time a dialog is printed.</source>
        <translation>(s)Kysy tulostinta ja sen asetuksia aina, kun ikkuna tulostetaan.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>O&amp;hje</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Avaa ohjesivut.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>T&amp;ietoja</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Näytä ohjelman versio.</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Päivitä</translation>
    </message>
    <message>
        <source>(r)Look for serial ports again, for instance after plugging in the box.</source>
        <translation>(r)Etsi sarjaportit uudelleen, esimerkiksi kun olet kytkenyt laitteen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(o)Connect to the box on this port.</source>
        <translation>(o)Muodosta yhteys tämän portin laitteeseen.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>(c)Quit without connecting.</source>
        <translation>(c)Lopeta muodostamatta yhteyttä.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Tiedosto</translation>
    </message>
    <message>
        <source>&amp;Language...</source>
        <translation>&amp;Kieli...</translation>
    </message>
    <message>
        <source>(l)Choose the language of the program.</source>
        <translation>(l)Valitse ohjelman kieli.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Lopeta</translation>
    </message>
    <message>
        <source>Show the print &amp;dialog before printing</source>
        <translation>&amp;Näytä tulostusikkuna ennen tulostamista</translation>
    </message>
    <message>
        <source>Show &amp;tool tips</source>
        <translation>Näytä työkalu&amp;vihjeet</translation>
    </message>
    <message>
        <source>(t)Show a short explanation when the mouse rests on a control.</source>
        <translation>(t)Näytä lyhyt selitys, kun hiiri pysähtyy painikkeen tai kentän kohdalle.</translation>
    </message>
    <message>
        <source>Port hint</source>
        <translation>Porttivihje</translation>
    </message>
    <message>
        <source>Play &amp;sounds while knitting</source>
        <translation>Äänimerkit ne&amp;uloessa</translation>
    </message>
    <message>
        <source>(s)A short sound each time the box takes the next row, another at the end of the pattern and a warning when knitting stops on a fault.</source>
        <translation>(s)Lyhyt ääni aina kun laite ottaa seuraavan kerroksen, toinen mallin lopussa ja varoitus, jos neulonta pysähtyy virheeseen.</translation>
    </message>
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>New firmware available</source>
        <translation>Uusi laiteohjelmisto saatavilla</translation>
    </message>
    <message>
        <source>Do you want to install the firmware update?</source>
        <translation>Haluatko asentaa laiteohjelmiston päivityksen?</translation>
    </message>
    <message>
        <source>Update message</source>
        <translation>Päivityksen tiedote</translation>
    </message>
    <message>
        <source>Firmware updated successfully; press OK to continue</source>
        <translation>Laiteohjelmisto on päivitetty; jatka valitsemalla OK.</translation>
    </message>
    <message>
        <source>Failed to update firmware; reasoncode = %s

Please turn off the box, turn the box back on after a couple of seconds and press OK</source>
        <translation>Laiteohjelmiston päivitys epäonnistui; syykoodi = %s

Sammuta laite, käynnistä se muutaman sekunnin kuluttua uudelleen ja valitse OK.</translation>
    </message>
    <message>
        <source>Stopping the link to the box ...</source>
        <translation>Suljetaan yhteys laitteeseen...</translation>
    </message>
    <message>
        <source>Restarting the box into its loader ...</source>
        <translation>Käynnistetään laite uudelleen lataustilaan...</translation>
    </message>
    <message>
        <source>Erasing the old firmware ...</source>
        <translation>Poistetaan vanha laiteohjelmisto...</translation>
    </message>
    <message>
        <source>Writing the new firmware ...</source>
        <translation>Kirjoitetaan uusi laiteohjelmisto...</translation>
    </message>
    <message>
        <source>Checking what was written ...</source>
        <translation>Tarkistetaan kirjoitetut tiedot...</translation>
    </message>
    <message>
        <source>firmware updated</source>
        <translation>laiteohjelmisto päivitetty</translation>
    </message>
    <message>
        <source>no image chosen</source>
        <translation>laiteohjelmistotiedostoa ei valittu</translation>
    </message>
    <message>
        <source>the HEX file cannot be opened</source>
        <translation>HEX-tiedostoa ei voi avata</translation>
    </message>
    <message>
        <source>the HEX text is invalid</source>
        <translation>HEX-tiedoston sisältö on virheellinen</translation>
    </message>
    <message>
        <source>no box in boot-loader mode was reached</source>
        <translation>lataustilassa olevaa laitetta ei tavoitettu</translation>
    </message>
    <message>
        <source>programming failed</source>
        <translation>ohjelmointi epäonnistui</translation>
    </message>
    <message>
        <source>reading back failed</source>
        <translation>takaisinluku epäonnistui</translation>
    </message>
    <message>
        <source>the flash differs from the image</source>
        <translation>flash-muistin sisältö poikkeaa laiteohjelmistotiedostosta</translation>
    </message>
    <message>
        <source>the closing command could not be written</source>
        <translation>lopetuskomentoa ei saatu lähetettyä</translation>
    </message>
    <message>
        <source>lploader did not run or left no result</source>
        <translation>lploader ei käynnistynyt tai ei jättänyt tulosta</translation>
    </message>
    <message>
        <source>unknown result</source>
        <translation>tuntematon tulos</translation>
    </message>
</context>
<context>
    <name>FirmwareProgress</name>
    <message>
        <source>Firmware update</source>
        <translation>Laiteohjelmiston päivitys</translation>
    </message>
    <message>
        <source>The box is being given its new firmware. Do not switch it off or unplug it until this window closes.</source>
        <translation>Laitteeseen asennetaan uutta laiteohjelmistoa. Älä katkaise laitteesta virtaa äläkä irrota sitä, ennen kuin tämä ikkuna sulkeutuu.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Vaihe</translation>
    </message>
    <message>
        <source>Firmware written</source>
        <translation>Laiteohjelmistoa kirjoitettu</translation>
    </message>
    <message>
        <source>Last message of the loader</source>
        <translation>Latausohjelman viimeisin viesti</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>(c)Close once the update has ended.</source>
        <translation>(c)Sulje, kun päivitys on valmis.</translation>
    </message>
</context>
<context>
    <name>GeneralInfo</name>
    <message>
        <source>General information</source>
        <translation>Yleiset tiedot</translation>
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
        <translation>Tarravelle - Laitteen tiedot</translation>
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
        <translation>vasemmalla</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>oikealla</translation>
    </message>
    <message>
        <source>Row %1 of %2, carriage %3</source>
        <translation>Kerros %1/%2, kelkka %3</translation>
    </message>
    <message>
        <source>Start at row %1 of %2, carriage %3</source>
        <translation>Aloitus kerroksesta %1/%2, kelkka %3</translation>
    </message>
    <message>
        <source>The box&apos;s firmware %1.%2 cannot knit under the computer&apos;s control. Update the firmware (Maintenance menu) to knit from here.</source>
        <translation>Laitteen ohjelmisto %1.%2 ei osaa neuloa tietokoneen ohjaamana. Päivitä laiteohjelmisto (Huolto-valikko), jotta voit neuloa täältä.</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Neulo</translation>
    </message>
    <message>
        <source>Knitting cannot start: the program could not start its knitting thread.</source>
        <translation>Neulontaa ei voi aloittaa: ohjelma ei voinut käynnistää neulontasäiettään.</translation>
    </message>
    <message>
        <source>Cams</source>
        <translation>Nokat</translation>
    </message>
    <message>
        <source>The left cam must stand left of the right cam. The cams were not changed.</source>
        <translation>Vasemman nokan on oltava oikean nokan vasemmalla puolella. Nokkia ei muutettu.</translation>
    </message>
    <message>
        <source>Yarn colour %1</source>
        <translation>Langan väri %1</translation>
    </message>
    <message>
        <source>The carriage stands here.</source>
        <translation>Kelkka on tässä.</translation>
    </message>
    <message>
        <source>The connection to the box was lost after row %1. Connect the box again, then press Reconnect to go on at row %2.</source>
        <translation>Yhteys laitteeseen katkesi kerroksen %1 jälkeen. Kytke laite uudelleen ja paina Yhdistä uudelleen jatkaaksesi kerroksesta %2.</translation>
    </message>
    <message>
        <source>The connection to the box was lost before a row was knitted. Connect the box again, then press Reconnect.</source>
        <translation>Yhteys laitteeseen katkesi ennen kuin yhtään kerrosta neulottiin. Kytke laite uudelleen ja paina Yhdistä uudelleen.</translation>
    </message>
    <message>
        <source>Knitting of this pattern stopped after row %1 last time. Go on at row %2, with the cams at %3 and %4?</source>
        <translation>Tämän mallin neulonta pysähtyi viimeksi kerroksen %1 jälkeen. Jatketaanko kerroksesta %2, nokat kohdissa %3 ja %4?</translation>
    </message>
    <message>
        <source>Knitting of &quot;%1&quot; stopped after row %2 of %3 last time. Open the knit window to go on at row %4?</source>
        <translation>Mallin ”%1” neulonta pysähtyi viimeksi kerroksen %2/%3 jälkeen. Avataanko neulontaikkuna ja jatketaan kerroksesta %4?</translation>
    </message>
</context>
<context>
    <name>KnitProgress</name>
    <message>
        <source>Knit Progress</source>
        <translation>Neulonnan eteneminen</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Kerros</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>&amp;Neulo</translation>
    </message>
    <message>
        <source>(k)Knit the pattern in the box from the selected row.</source>
        <translation>(k)Neulo laitteessa oleva malli valitusta kerroksesta alkaen.</translation>
    </message>
    <message>
        <source>&amp;Start Row...</source>
        <translation>&amp;Aloituskerros...</translation>
    </message>
    <message>
        <source>(s)Choose the row to start at by its number.</source>
        <translation>(s)Valitse aloituskerros sen numeron mukaan.</translation>
    </message>
    <message>
        <source>C&amp;ams...</source>
        <translation>N&amp;okat...</translation>
    </message>
    <message>
        <source>(a)Set the cams: the needles the carriage knits between.</source>
        <translation>(a)Aseta nokat: neulat, joiden välillä kelkka neuloo.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Stop knitting and close the window.</source>
        <translation>Lopeta neulonta ja sulje ikkuna.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Rows of the pattern</source>
        <translation>Mallin kerrokset</translation>
    </message>
    <message>
        <source>(t)The rows of the pattern, the top row first. Choose a row to start knitting there.</source>
        <translation>(t)Mallin kerrokset ylimmästä alkaen. Valitse kerros, josta neulonta alkaa.</translation>
    </message>
    <message>
        <source>Left end of the bed</source>
        <translation>Neulapedin vasen pää</translation>
    </message>
    <message>
        <source>Stitches between the cams</source>
        <translation>Silmukat nokkien välissä</translation>
    </message>
    <message>
        <source>Ro&amp;ws</source>
        <translation>&amp;Kerrokset</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Nokka &amp;vasen</translation>
    </message>
    <message>
        <source>Left cam</source>
        <translation>Vasen nokka</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Nokka o&amp;ikea</translation>
    </message>
    <message>
        <source>Right cam</source>
        <translation>Oikea nokka</translation>
    </message>
    <message>
        <source>C&amp;ount</source>
        <translation>&amp;Tehty</translation>
    </message>
    <message>
        <source>Rows knitted</source>
        <translation>Neulotut kerrokset</translation>
    </message>
    <message>
        <source>&amp;Yarn</source>
        <translation>&amp;Lanka</translation>
    </message>
    <message>
        <source>Yarn colour of the row</source>
        <translation>Kerroksen langan väri</translation>
    </message>
    <message>
        <source>Right end of the bed</source>
        <translation>Neulapedin oikea pää</translation>
    </message>
    <message>
        <source>St&amp;itches</source>
        <translation>&amp;Silmukat</translation>
    </message>
    <message>
        <source>Re&amp;connect</source>
        <translation>Yhdistä &amp;uudelleen</translation>
    </message>
    <message>
        <source>(c)Connect to the box again after the connection was lost, and go on at the next row.</source>
        <translation>(c)Yhdistä laitteeseen uudelleen yhteyden katkettua ja jatka seuraavasta kerroksesta.</translation>
    </message>
</context>
<context>
    <name>KnitStatus</name>
    <message>
        <source>Knit status</source>
        <translation>Neulonnan tila</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
</context>
<context>
    <name>KslSelect</name>
    <message>
        <source>Pattern library</source>
        <translation>Mallikirjasto</translation>
    </message>
    <message>
        <source>Choose a &amp;pattern of the library:</source>
        <translation>Valitse &amp;malli kirjastosta:</translation>
    </message>
    <message>
        <source>Patterns of the library</source>
        <translation>Kirjaston mallit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nimi</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Silmukat</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Kerrokset</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tyyppi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>LanguageSelect</name>
    <message>
        <source>Language</source>
        <translation>Kieli</translation>
    </message>
    <message>
        <source>Choose the &amp;language of the program:</source>
        <translation>Valitse ohjelman &amp;kieli:</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Kielet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>LivePreview</name>
    <message>
        <source>Converting ...</source>
        <translation>Muunnetaan...</translation>
    </message>
    <message>
        <source>%1 stitches x %2 rows, needles %3 to %4</source>
        <translation>%1 silmukkaa × %2 kerrosta, neulat %3–%4</translation>
    </message>
    <message>
        <source>The pattern file cannot be read.</source>
        <translation>Mallitiedostoa ei voi lukea.</translation>
    </message>
</context>
<context>
    <name>OPTIONS</name>
    <message>
        <source>Options</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Kelkan paikka</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Missä kelkka on ennen ensimmäistä kerrosta. Laite kertoo sen; sitä ei voi muuttaa tässä.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>&amp;Aloituskerros</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>Aloituskerroksen on oltava jokin mallin kerroksista.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)Mallin kerros, joka neulotaan ensin.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>PatternField</name>
    <message>
        <source>All files</source>
        <translation>Kaikki tiedostot</translation>
    </message>
</context>
<context>
    <name>PatternStatus</name>
    <message>
        <source>Pattern status</source>
        <translation>Mallin tila</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
</context>
<context>
    <name>SETCAMS</name>
    <message>
        <source>Options</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Nokka &amp;vasen</translation>
    </message>
    <message>
        <source>(l)The left cam, in needles from the centre of the bed; negative to the left.</source>
        <translation>(l)Vasen nokka neuloina neulapedin keskeltä; negatiivinen vasemmalle.</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Nokka o&amp;ikea</translation>
    </message>
    <message>
        <source>(r)The right cam, in needles from the centre of the bed.</source>
        <translation>(r)Oikea nokka neuloina neulapedin keskeltä.</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Kelkan paikka</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Missä kelkka on ennen ensimmäistä kerrosta. Laite kertoo sen; sitä ei voi muuttaa tässä.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>&amp;Aloituskerros</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>Aloituskerroksen on oltava jokin mallin kerroksista.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)Mallin kerros, joka neulotaan ensin.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Neulonta-asetukset</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Malli:</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Malli</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Kone</translation>
    </message>
    <message>
        <source>&amp;Machine:</source>
        <translation>&amp;Kone:</translation>
    </message>
    <message>
        <source>(o)Your knitting machine: it decides how many needles there are.</source>
        <translation>(o)Neulekoneesi; kone määrää, montako neulaa on käytettävissä.</translation>
    </message>
    <message>
        <source>Needles:</source>
        <translation>Neulat:</translation>
    </message>
    <message>
        <source>Needles</source>
        <translation>Neulat</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Leveys:</translation>
    </message>
    <message>
        <source>The width is more than the machine has needles.</source>
        <translation>Leveys on suurempi kuin koneen neulojen määrä.</translation>
    </message>
    <message>
        <source>(o)The width in stitches to knit; empty keeps the pattern&apos;s own width.</source>
        <translation>(o)Neulottava leveys silmukoina; tyhjänä käytetään mallin omaa leveyttä.</translation>
    </message>
    <message>
        <source>&amp;Carriage starts on the left</source>
        <translation>Kelkka &amp;aloittaa vasemmalta</translation>
    </message>
    <message>
        <source>(o)Tick when the carriage starts on the left of the bed.</source>
        <translation>(o)Valitse tämä, kun kelkka lähtee liikkeelle neulapedin vasemmalta puolelta.</translation>
    </message>
    <message>
        <source>Size and placement</source>
        <translation>Koko ja sijoitus</translation>
    </message>
    <message>
        <source>C&amp;entre</source>
        <translation>Kesk&amp;itä</translation>
    </message>
    <message>
        <source>(o)Put the pattern, or its repeats, in the middle of the width.</source>
        <translation>(o)Sijoita malli tai sen toistot leveyden keskelle.</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Toista</translation>
    </message>
    <message>
        <source>(o)Fill the width with repeats of the pattern.</source>
        <translation>(o)Täytä leveys toistamalla mallia.</translation>
    </message>
    <message>
        <source>&amp;Spaced</source>
        <translation>Tyhjin v&amp;älein</translation>
    </message>
    <message>
        <source>(o)The pattern twice, each beside a blank of its own width.</source>
        <translation>(o)Malli kahdesti, kummankin vieressä tyhjä väli, joka on mallin levyinen.</translation>
    </message>
    <message>
        <source>&amp;Left margin:</source>
        <translation>Vasen &amp;reunus:</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Vasen reunus</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the left.</source>
        <translation>(o)Vasemmalle lisättävät pohjavärin silmukat.</translation>
    </message>
    <message>
        <source>R&amp;ight margin:</source>
        <translation>&amp;Oikea reunus:</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Oikea reunus</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the right.</source>
        <translation>(o)Oikealle lisättävät pohjavärin silmukat.</translation>
    </message>
    <message>
        <source>From stitch:</source>
        <translation>Silmukasta:</translation>
    </message>
    <message>
        <source>From stitch</source>
        <translation>Silmukasta</translation>
    </message>
    <message>
        <source>(o)Use only this part of the picture: stitch and row numbers from 1; 0 means the edge.</source>
        <translation>(o)Käytä vain tätä osaa kuvasta: silmukat ja kerrokset numeroidaan 1:stä alkaen; 0 tarkoittaa reunaa.</translation>
    </message>
    <message>
        <source>To stitch:</source>
        <translation>Silmukkaan:</translation>
    </message>
    <message>
        <source>To stitch</source>
        <translation>Silmukkaan</translation>
    </message>
    <message>
        <source>From row:</source>
        <translation>Kerroksesta:</translation>
    </message>
    <message>
        <source>From row</source>
        <translation>Kerroksesta</translation>
    </message>
    <message>
        <source>To row:</source>
        <translation>Kerrokseen:</translation>
    </message>
    <message>
        <source>To row</source>
        <translation>Kerrokseen</translation>
    </message>
    <message>
        <source>Rows and stitches</source>
        <translation>Kerrokset ja silmukat</translation>
    </message>
    <message>
        <source>&amp;Double rows</source>
        <translation>Kerrokset kah&amp;desti</translation>
    </message>
    <message>
        <source>(o)Knit every row twice.</source>
        <translation>(o)Neulo jokainen kerros kahdesti.</translation>
    </message>
    <message>
        <source>D&amp;ouble stitches</source>
        <translation>&amp;Silmukat kahdesti</translation>
    </message>
    <message>
        <source>(o)Knit every stitch twice.</source>
        <translation>(o)Neulo jokainen silmukka kahdesti.</translation>
    </message>
    <message>
        <source>&amp;Upside down</source>
        <translation>&amp;Ylösalaisin</translation>
    </message>
    <message>
        <source>(o)Turn the pattern top to bottom.</source>
        <translation>(o)Käännä malli ylösalaisin.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Takaperin</translation>
    </message>
    <message>
        <source>(o)Turn the pattern left to right.</source>
        <translation>(o)Käännä malli niin, että vasen ja oikea vaihtavat paikkaa.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Peilaus</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern.</source>
        <translation>(o)Lisää mallin viereen sen peilikuva.</translation>
    </message>
    <message>
        <source>C&amp;hevron</source>
        <translation>&amp;Chevron</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern without repeating the edge stitches.</source>
        <translation>(o)Lisää mallin viereen sen peilikuva toistamatta reunasilmukoita.</translation>
    </message>
    <message>
        <source>Mirror ver&amp;tically</source>
        <translation>&amp;Peilaus pystysuunnassa</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern.</source>
        <translation>(o)Lisää mallin yläpuolelle sen peilikuva.</translation>
    </message>
    <message>
        <source>Re&amp;flection</source>
        <translation>&amp;Heijastus</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern without repeating the edge row.</source>
        <translation>(o)Lisää mallin yläpuolelle sen peilikuva toistamatta reunakerrosta.</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Värit</translation>
    </message>
    <message>
        <source>&amp;Negative</source>
        <translation>Ne&amp;gatiivi</translation>
    </message>
    <message>
        <source>E&amp;xchange</source>
        <translation>&amp;Vaihda</translation>
    </message>
    <message>
        <source>&amp;Birdseye (left)</source>
        <translation>Linnunsilmä (vase&amp;n)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the left.</source>
        <translation>(o)Nurjalle puolelle linnunsilmä kuviovärillä, vasemmalta alkaen.</translation>
    </message>
    <message>
        <source>Birdse&amp;ye (right)</source>
        <translation>Linn&amp;unsilmä (oikea)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the right.</source>
        <translation>(o)Nurjalle puolelle linnunsilmä kuviovärillä, oikealta alkaen.</translation>
    </message>
    <message>
        <source>End needle selection</source>
        <translation>Reunaneulojen valinta</translation>
    </message>
    <message>
        <source>(o)The end needles of every row knit the contrast colour.</source>
        <translation>(o)Jokaisen kerroksen reunaneulat neulovat kuviovärillä.</translation>
    </message>
    <message>
        <source>Technique</source>
        <translation>Tekniikka</translation>
    </message>
    <message>
        <source>S&amp;kip stitch</source>
        <translation>Sil&amp;mukan ohitus</translation>
    </message>
    <message>
        <source>(o)Knit three to six colours with skip stitch.</source>
        <translation>(o)Neulo kolmesta kuuteen väriä silmukan ohituksella.</translation>
    </message>
    <message>
        <source>F&amp;airisle rib</source>
        <translation>Kir&amp;joneuleresori</translation>
    </message>
    <message>
        <source>(o)Knit several colours as fairisle rib.</source>
        <translation>(o)Neulo useita värejä kirjoneuleresorina.</translation>
    </message>
    <message>
        <source>&amp;Jacquard</source>
        <translation>Jac&amp;quard</translation>
    </message>
    <message>
        <source>(o)Knit several colours as jacquard, one pass per colour.</source>
        <translation>(o)Neulo useita värejä jacquardina, yksi kelkan veto kutakin väriä kohden.</translation>
    </message>
    <message>
        <source>Double bed</source>
        <translation>Kaksoisneulapeti</translation>
    </message>
    <message>
        <source>(o)The double-bed form of skip stitch and jacquard.</source>
        <translation>(o)Silmukan ohitus ja jacquard kaksoisneulapedillä.</translation>
    </message>
    <message>
        <source>Wra&amp;p</source>
        <translation>Palaa kerrokseen &amp;1</translation>
    </message>
    <message>
        <source>(o)The box starts again at the first row when the pattern ends.</source>
        <translation>(o)Kun malli loppuu, laite aloittaa uudelleen ensimmäisestä kerroksesta.</translation>
    </message>
    <message>
        <source>Preview of the converted pattern</source>
        <translation>Muunnetun mallin esikatselu</translation>
    </message>
    <message>
        <source>(w)The pattern as the box will knit it, on the needle bed.</source>
        <translation>(w)Malli neulapedillä sellaisena kuin laite sen neuloo.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Esikatselu</translation>
    </message>
    <message>
        <source>(v)Open the converted pattern as a page in your browser.</source>
        <translation>(v)Avaa muunnettu malli sivuna selaimessa.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Tulosta</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Tulosta tämä ikkuna.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(k)Convert the pattern and send it to the box.</source>
        <translation>(k)Muunna malli ja lähetä se laitteeseen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>(o)Knit the picture as a negative: background stitches become pattern stitches and the other way round.</source>
        <translation>(o)Neulo kuva negatiivina: pohjasilmukoista tulee kuviosilmukoita ja päinvastoin.</translation>
    </message>
    <message>
        <source>(o)Keep the picture, but let the two yarns change places: the background is knitted in the contrast yarn.</source>
        <translation>(o)Säilytä kuva, mutta vaihda kahden langan paikat: pohja neulotaan kuviolangalla.</translation>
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
        <translation>Yhteyttä portin %s laitteeseen ei voitu avata (järjestelmävirhe %d).</translation>
    </message>
    <message>
        <source>No box answers on port %s. Check the cable and the port, then try again.</source>
        <comment>3003</comment>
        <translation>Portissa %s ei vastaa mikään laite. Tarkista kaapeli ja portti ja yritä uudelleen.</translation>
    </message>
    <message>
        <source>Choose pattern</source>
        <comment>3004</comment>
        <translation>Valitse malli</translation>
    </message>
    <message>
        <source>No pattern was chosen.</source>
        <comment>3005</comment>
        <translation>Mallia ei valittu.</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <comment>3006</comment>
        <translation>Nykyinen malli</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3007</comment>
        <translation>Tiedostolla %s ei ole päätettä, joten mallin tiedostomuotoa ei tunneta.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read: its format is not known or the file is damaged.</source>
        <comment>3008</comment>
        <translation>Mallitiedostoa %s ei voi lukea: sen muotoa ei tunneta tai tiedosto on vioittunut.</translation>
    </message>
    <message>
        <source>&gt;&gt;Printing...</source>
        <comment>3009</comment>
        <translation>&gt;&gt;Tulostetaan...</translation>
    </message>
    <message>
        <source>The help file %s is missing.</source>
        <comment>3011</comment>
        <translation>Ohjetiedosto %s puuttuu.</translation>
    </message>
    <message>
        <source>Link to the box</source>
        <comment>3014</comment>
        <translation>Yhteys laitteeseen</translation>
    </message>
    <message>
        <source>The link to the box has stopped (code 0x%X).</source>
        <comment>3015</comment>
        <translation>Yhteys laitteeseen katkesi (koodi 0x%X).</translation>
    </message>
    <message>
        <source>The port %s cannot be opened (system error %d).</source>
        <comment>3016</comment>
        <translation>Porttia %s ei voi avata (järjestelmävirhe %d).</translation>
    </message>
    <message>
        <source>The box sent reply %d to request %d.</source>
        <comment>3017</comment>
        <translation>Laite antoi vastauksen %d pyyntöön %d.</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x81).</source>
        <comment>3018</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x81).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x82).</source>
        <comment>3019</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x82).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x83).</source>
        <comment>3020</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x83).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x84).</source>
        <comment>3021</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x84).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x85).</source>
        <comment>3022</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x85).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x86).</source>
        <comment>3023</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x86).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x87).</source>
        <comment>3024</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x87).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x88).</source>
        <comment>3025</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x88).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x89).</source>
        <comment>3026</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x89).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A).</source>
        <comment>3027</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x8A).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A, %s side, %u, %u).</source>
        <comment>3028</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x8A, %s puoli, %u, %u).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8C).</source>
        <comment>3029</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x8C).</translation>
    </message>
    <message>
        <source>The operation failed with code %d.</source>
        <comment>3030</comment>
        <translation>Toiminto epäonnistui (koodi %d).</translation>
    </message>
    <message>
        <source>Pattern conversion</source>
        <comment>3031</comment>
        <translation>Mallin muunto</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern header (code %d).</source>
        <comment>3032</comment>
        <translation>Laite ei vastannut mallin otsikkotietoihin (koodi %d).</translation>
    </message>
    <message>
        <source>&gt;&gt;Send aborted</source>
        <comment>3033</comment>
        <translation>&gt;&gt;Lähetys keskeytyi</translation>
    </message>
    <message>
        <source>No answer from the box to a pattern row (code %d).</source>
        <comment>3034</comment>
        <translation>Laite ei vastannut mallin kerrokseen (koodi %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the end of the pattern (code %d).</source>
        <comment>3035</comment>
        <translation>Laite ei vastannut mallin loppuun (koodi %d).</translation>
    </message>
    <message>
        <source>The box holds a pattern with checksum %s, but %s was sent.</source>
        <comment>3036</comment>
        <translation>Laitteessa olevan mallin tarkistussumma on %s, mutta lähetetyn mallin %s.</translation>
    </message>
    <message>
        <source>&gt;&gt;Send finished</source>
        <comment>3037</comment>
        <translation>&gt;&gt;Lähetys valmis</translation>
    </message>
    <message>
        <source>No pattern file was chosen.</source>
        <comment>3038</comment>
        <translation>Mallitiedostoa ei valittu.</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3039</comment>
        <translation>Tiedostolla %s ei ole päätettä, joten mallin tiedostomuotoa ei tunneta.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read.</source>
        <comment>3040</comment>
        <translation>Mallitiedostoa %s ei voi lukea.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; only 2 to 6 colours can be knitted.</source>
        <comment>3041</comment>
        <translation>Mallin samassa kerroksessa on %d väriä; neuloa voi vain 2–6 värillä.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; end needle selection works with two colours only.</source>
        <comment>3042</comment>
        <translation>Mallin samassa kerroksessa on %d väriä; reunaneulojen valinta toimii vain kahdella värillä.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row: choose skip stitch, fairisle rib or jacquard.</source>
        <comment>3043</comment>
        <translation>Mallin samassa kerroksessa on %d väriä: valitse silmukan ohitus, kirjoneuleresori tai jacquard.</translation>
    </message>
    <message>
        <source>Exchange and negative need exactly two colours in every row; the pattern has %d.</source>
        <comment>3044</comment>
        <translation>Vaihda ja Negatiivi vaativat jokaiseen kerrokseen täsmälleen kaksi väriä; mallissa on %d.</translation>
    </message>
    <message>
        <source>This technique works on pairs of rows, and the pattern has an odd number of rows.</source>
        <comment>3045</comment>
        <translation>Tämä tekniikka käsittelee kerrokset pareittain, mutta mallissa on pariton määrä kerroksia.</translation>
    </message>
    <message>
        <source>The pattern would become too large for the box (%s: %d rows of %d stitches).</source>
        <comment>3046</comment>
        <translation>Mallista tulisi liian suuri laitteelle (%s: %d kerrosta, %d silmukkaa).</translation>
    </message>
    <message>
        <source>Skip stitch needs each pair of rows to be the same, but rows %d and %d differ.</source>
        <comment>3047</comment>
        <translation>Silmukan ohitus vaatii kerrokset samanlaisina pareina, mutta kerrokset %d ja %d eroavat.</translation>
    </message>
    <message>
        <source>Fairisle rib is not possible with the colours of this pattern.</source>
        <comment>3048</comment>
        <translation>Kirjoneuleresori ei onnistu tämän mallin väreillä.</translation>
    </message>
    <message>
        <source>The machine has %d needles but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3049</comment>
        <translation>Koneessa on %d neulaa, mutta malli on %d silmukkaa leveä. Valitaanko toinen tiedosto?</translation>
    </message>
    <message>
        <source>The machine needs at least %d stitches but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3050</comment>
        <translation>Kone vaatii vähintään %d silmukkaa, mutta malli on vain %d silmukkaa leveä. Valitaanko toinen tiedosto?</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern status request (code %d).</source>
        <comment>3051</comment>
        <translation>Laite ei vastannut mallin tilan kyselyyn (koodi %d).</translation>
    </message>
    <message>
        <source>No answer from the box to a row request (code %d).</source>
        <comment>3052</comment>
        <translation>Laite ei vastannut kerroksen pyyntöön (koodi %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the cam setting (code %d).</source>
        <comment>3053</comment>
        <translation>Laite ei vastannut nokkien asetukseen (koodi %d).</translation>
    </message>
    <message>
        <source>Receiving from the box failed (code %d).</source>
        <comment>3054</comment>
        <translation>Vastaanotto laitteelta epäonnistui (koodi %d).</translation>
    </message>
    <message>
        <source>The pattern in the box does not match any pattern sent from this computer.</source>
        <comment>3055</comment>
        <translation>Laitteessa oleva malli ei vastaa mitään tältä tietokoneelta lähetettyä mallia.</translation>
    </message>
    <message>
        <source>The calibration was stopped by the box.</source>
        <comment>3056</comment>
        <translation>Laite keskeytti kalibroinnin.</translation>
    </message>
    <message>
        <source>The calibration is stopping; the dialog closes after the next reply.</source>
        <comment>3057</comment>
        <translation>Kalibrointi pysähtyy; ikkuna sulkeutuu seuraavan vastauksen jälkeen.</translation>
    </message>
    <message>
        <source>End needle selection cannot be combined with skip stitch, fairisle rib or jacquard.</source>
        <comment>3058</comment>
        <translation>Reunaneulojen valintaa ei voi yhdistää silmukan ohitukseen, kirjoneuleresoriin eikä jacquardiin.</translation>
    </message>
    <message>
        <source>Choose only one of skip stitch, fairisle rib and jacquard.</source>
        <comment>3059</comment>
        <translation>Valitse vain yksi tekniikka: silmukan ohitus, kirjoneuleresori tai jacquard.</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>3060</comment>
        <translation>Kalibrointi</translation>
    </message>
    <message>
        <source>left</source>
        <comment>3061</comment>
        <translation>vasen</translation>
    </message>
    <message>
        <source>right</source>
        <comment>3062</comment>
        <translation>oikea</translation>
    </message>
    <message>
        <source>&gt;&gt;Sending...</source>
        <comment>3066</comment>
        <translation>&gt;&gt;Lähetetään...</translation>
    </message>
    <message>
        <source>&gt;&gt;Send cancelled</source>
        <comment>3067</comment>
        <translation>&gt;&gt;Lähetys peruttu</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>3069</comment>
        <translation>Portti</translation>
    </message>
    <message>
        <source>The adapter on this port was unplugged.</source>
        <comment>3070</comment>
        <translation>Tämän portin sovitin irrotettiin.</translation>
    </message>
    <message>
        <source>Open pattern</source>
        <comment>3071</comment>
        <translation>Avaa malli</translation>
    </message>
    <message>
        <source>Read pattern</source>
        <comment>3072</comment>
        <translation>Mallin luku</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieving...</source>
        <comment>3073</comment>
        <translation>&gt;&gt;Haetaan...</translation>
    </message>
    <message>
        <source>Knitting</source>
        <comment>3074</comment>
        <translation>Neulonta</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting</source>
        <comment>3075</comment>
        <translation>&gt;&gt;Neulotaan</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8B, %s side, %u, %u).</source>
        <comment>3076</comment>
        <translation>Laite hylkäsi pyynnön (tila 0x8B, %s puoli, %u, %u).</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieval finished</source>
        <comment>3077</comment>
        <translation>&gt;&gt;Haku valmis</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting finished</source>
        <comment>3078</comment>
        <translation>&gt;&gt;Neulonta valmis</translation>
    </message>
    <message>
        <source>Lace pattern fault: %s in row %d at stitch %d.</source>
        <comment>3086</comment>
        <translation>Virhe pitsimallissa: %s kerroksessa %d, silmukassa %d.</translation>
    </message>
    <message>
        <source>three holes side by side</source>
        <comment>3087</comment>
        <translation>kolme reikää vierekkäin</translation>
    </message>
    <message>
        <source>a stitch symbol out of place</source>
        <comment>3088</comment>
        <translation>väärässä kohdassa oleva silmukkamerkki</translation>
    </message>
    <message>
        <source>a transfer chain that does not end</source>
        <comment>3089</comment>
        <translation>päättymätön siirtoketju</translation>
    </message>
    <message>
        <source>a hole above a hole</source>
        <comment>3090</comment>
        <translation>reikä reiän yläpuolella</translation>
    </message>
    <message>
        <source>A knit option is not valid: %s.</source>
        <comment>3092</comment>
        <translation>Neulonta-asetus ei kelpaa: %s.</translation>
    </message>
    <message>
        <source>The position lies farther from the middle than the pattern is wide.</source>
        <comment>3094</comment>
        <translation>Sijainti on kauempana keskikohdasta kuin malli on leveä.</translation>
    </message>
    <message>
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>Linnunsilmä vaatii täsmälleen kaksivärisen mallin; vaihe ohitetaan.</translation>
    </message>
    <message>
        <source>The pattern in the box is incomplete: its send did not finish, so the box never confirmed it. Send the pattern again before knitting.</source>
        <comment>3125</comment>
        <translation>Laatikossa oleva malli on keskeneräinen: sen lähetys ei päättynyt, joten laatikko ei koskaan vahvistanut sitä. Lähetä malli uudelleen ennen neulomista.</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <comment>5001</comment>
        <translation>Laiteohjelmiston pääversio</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <comment>5002</comment>
        <translation>Laiteohjelmiston alaversio</translation>
    </message>
    <message>
        <source>Year made</source>
        <comment>5003</comment>
        <translation>Valmistusvuosi</translation>
    </message>
    <message>
        <source>Serial number</source>
        <comment>5004</comment>
        <translation>Sarjanumero</translation>
    </message>
    <message>
        <source>Month made</source>
        <comment>5005</comment>
        <translation>Valmistuskuukausi</translation>
    </message>
    <message>
        <source>Memory type</source>
        <comment>5006</comment>
        <translation>Muistin tyyppi</translation>
    </message>
    <message>
        <source>Memory chips</source>
        <comment>5007</comment>
        <translation>Muistipiirit</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>5008</comment>
        <translation>Tila</translation>
    </message>
    <message>
        <source>Connection</source>
        <comment>5009</comment>
        <translation>Yhteys</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>5010</comment>
        <translation>Portti</translation>
    </message>
    <message>
        <source>Counter</source>
        <comment>5011</comment>
        <translation>Laskuri</translation>
    </message>
    <message>
        <source>Status code</source>
        <comment>5012</comment>
        <translation>Tilakoodi</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>5013</comment>
        <translation>Suunta</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>5014</comment>
        <translation>Kerrokset</translation>
    </message>
    <message>
        <source>Stitches</source>
        <comment>5015</comment>
        <translation>Silmukat</translation>
    </message>
    <message>
        <source>Checksum</source>
        <comment>5016</comment>
        <translation>Tarkistussumma</translation>
    </message>
    <message>
        <source>Pattern name</source>
        <comment>5017</comment>
        <translation>Mallin nimi</translation>
    </message>
    <message>
        <source>Carriage side</source>
        <comment>5018</comment>
        <translation>Kelkan puoli</translation>
    </message>
    <message>
        <source>Current row</source>
        <comment>5019</comment>
        <translation>Nykyinen kerros</translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <comment>5020</comment>
        <translation>Lämpötila (°C)</translation>
    </message>
    <message>
        <source>Reset cause</source>
        <comment>5021</comment>
        <translation>Uudelleenkäynnistyksen syy</translation>
    </message>
    <message>
        <source>Info bits</source>
        <comment>5022</comment>
        <translation>Tietobitit</translation>
    </message>
    <message>
        <source>All pattern files</source>
        <comment>3063</comment>
        <translation>Kaikki mallitiedostot</translation>
    </message>
    <message>
        <source>Design charts (.pat)</source>
        <comment>3064</comment>
        <translation>Kuviokaaviot (.pat)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bmp)</source>
        <comment>3068</comment>
        <translation>Windows-bittikartat (.bmp)</translation>
    </message>
    <message>
        <source>Stitch charts (.stc)</source>
        <comment>3079</comment>
        <translation>Silmukkakaaviot (.stc)</translation>
    </message>
    <message>
        <source>Chart files (.sbr)</source>
        <comment>3080</comment>
        <translation>Kaaviotiedostot (.sbr)</translation>
    </message>
    <message>
        <source>Chart files (.dat)</source>
        <comment>3081</comment>
        <translation>Kaaviotiedostot (.dat)</translation>
    </message>
    <message>
        <source>CUT pictures (.cut)</source>
        <comment>3082</comment>
        <translation>CUT-kuvat (.cut)</translation>
    </message>
    <message>
        <source>PCX pictures (.pcx)</source>
        <comment>3083</comment>
        <translation>PCX-kuvat (.pcx)</translation>
    </message>
    <message>
        <source>Chart files (.cst)</source>
        <comment>3084</comment>
        <translation>Kaaviotiedostot (.cst)</translation>
    </message>
    <message>
        <source>Chart files (.stp)</source>
        <comment>3085</comment>
        <translation>Kaaviotiedostot (.stp)</translation>
    </message>
    <message>
        <source>Text patterns (.txt)</source>
        <comment>3091</comment>
        <translation>Tekstimuotoiset mallit (.txt)</translation>
    </message>
    <message>
        <source>Chart files (.nit)</source>
        <comment>3093</comment>
        <translation>Kaaviotiedostot (.nit)</translation>
    </message>
    <message>
        <source>Netpbm bitmaps (.pbm)</source>
        <comment>3095</comment>
        <translation>Netpbm-mustavalkokuvat (.pbm)</translation>
    </message>
    <message>
        <source>Netpbm grey maps (.pgm)</source>
        <comment>3096</comment>
        <translation>Netpbm-harmaasävykuvat (.pgm)</translation>
    </message>
    <message>
        <source>Netpbm pixel maps (.ppm)</source>
        <comment>3097</comment>
        <translation>Netpbm-värikuvat (.ppm)</translation>
    </message>
    <message>
        <source>Chart files (.ksw)</source>
        <comment>3098</comment>
        <translation>Kaaviotiedostot (.ksw)</translation>
    </message>
    <message>
        <source>Pattern libraries (.ksl)</source>
        <comment>3099</comment>
        <translation>Mallikirjastot (.ksl)</translation>
    </message>
    <message>
        <source>Chart files (.mt)</source>
        <comment>3121</comment>
        <translation>Kaaviotiedostot (.mt)</translation>
    </message>
    <message>
        <source>Chart files (.mtf)</source>
        <comment>3123</comment>
        <translation>Kaaviotiedostot (.mtf)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bpt)</source>
        <comment>3065</comment>
        <translation>Windows-bittikartat (.bpt)</translation>
    </message>
    <message>
        <source>PCX pictures (.qpa)</source>
        <comment>3120</comment>
        <translation>PCX-kuvat (.qpa)</translation>
    </message>
    <message>
        <source>No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <comment>5101</comment>
        <translation>Yhtäkään sarjaporttia ei saa avata: liity ryhmään dialout (sudo usermod -aG dialout $USER) ja kirjaudu sitten ulos ja takaisin sisään.</translation>
    </message>
    <message>
        <source>An FTDI adapter is plugged in but has no port: the braille display service brltty has probably taken it. Without a braille display, remove it (sudo apt remove brltty) and plug the adapter in again.</source>
        <comment>5102</comment>
        <translation>FTDI-sovitin on kytketty, mutta sillä ei ole porttia: pistenäyttöpalvelu brltty on luultavasti varannut sen. Jos et käytä pistenäyttöä, poista se (sudo apt remove brltty) ja kytke sovitin uudelleen.</translation>
    </message>
    <message>
        <source>Fair isle</source>
        <comment>3100</comment>
        <translation>Kirjoneule</translation>
    </message>
    <message>
        <source>Tuck stitch</source>
        <comment>3101</comment>
        <translation>Tuck-neule</translation>
    </message>
    <message>
        <source>Slip stitch</source>
        <comment>3102</comment>
        <translation>Nostosilmukka</translation>
    </message>
    <message>
        <source>Lace</source>
        <comment>3103</comment>
        <translation>Pitsi</translation>
    </message>
    <message>
        <source>Fine lace</source>
        <comment>3104</comment>
        <translation>Hieno pitsi</translation>
    </message>
    <message>
        <source>Thread lace</source>
        <comment>3105</comment>
        <translation>Lankapitsi</translation>
    </message>
    <message>
        <source>Weaving</source>
        <comment>3106</comment>
        <translation>Kudonta</translation>
    </message>
    <message>
        <source>Plating</source>
        <comment>3107</comment>
        <translation>Plattaus</translation>
    </message>
    <message>
        <source>Single-bed jacquard</source>
        <comment>3108</comment>
        <translation>Jacquard yhdellä neulapedillä</translation>
    </message>
    <message>
        <source>Double-bed jacquard</source>
        <comment>3109</comment>
        <translation>Jacquard kaksoisneulapedillä</translation>
    </message>
    <message>
        <source>Skip stitch</source>
        <comment>3110</comment>
        <translation>Silmukan ohitus</translation>
    </message>
    <message>
        <source>Fairisle rib</source>
        <comment>3111</comment>
        <translation>Kirjoneuleresori</translation>
    </message>
    <message>
        <source>Intarsia</source>
        <comment>3112</comment>
        <translation>Intarsia</translation>
    </message>
    <message>
        <source>Cable</source>
        <comment>3113</comment>
        <translation>Palmikko</translation>
    </message>
    <message>
        <source>Motif</source>
        <comment>3114</comment>
        <translation>Aihe</translation>
    </message>
    <message>
        <source>Border</source>
        <comment>3115</comment>
        <translation>Reunus</translation>
    </message>
    <message>
        <source>Lettering</source>
        <comment>3116</comment>
        <translation>Kirjaimet</translation>
    </message>
    <message>
        <source>Picture</source>
        <comment>3117</comment>
        <translation>Kuva</translation>
    </message>
    <message>
        <source>Other type</source>
        <comment>3118</comment>
        <translation>Muu tyyppi</translation>
    </message>
    <message>
        <source>No type</source>
        <comment>3119</comment>
        <translation>Ei tyyppiä</translation>
    </message>
    <message>
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3122</comment>
        <translation>Muunnettua mallia ei voitu tallentaa nimellä %s, joten sitä ei löydetä neulottaessa.</translation>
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
        <translation>Nykyinen &amp;malli:</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <translation>Nykyinen malli</translation>
    </message>
    <message>
        <source>(p)The pattern file to send to the box.</source>
        <translation>(p)Mallitiedosto, joka lähetetään laitteeseen.</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Selaa</translation>
    </message>
    <message>
        <source>(b)Browse</source>
        <translation>(b)Selaa</translation>
    </message>
    <message>
        <source>Pattern picture</source>
        <translation>Mallin kuva</translation>
    </message>
    <message>
        <source>&lt;b&gt;The box&lt;/b&gt;</source>
        <translation>&lt;b&gt;Laite&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pattern in the box:</source>
        <translation>Malli laitteessa:</translation>
    </message>
    <message>
        <source>Pattern in the box</source>
        <translation>Malli laitteessa</translation>
    </message>
    <message>
        <source>Box firmware:</source>
        <translation>Laiteohjelmisto:</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <translation>Laiteohjelmiston pääversio</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <translation>Laiteohjelmiston alaversio</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Portti:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Portti</translation>
    </message>
    <message>
        <source>&lt;b&gt;The current pattern&lt;/b&gt;</source>
        <translation>&lt;b&gt;Nykyinen malli&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Silmukat:</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Silmukat</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Kerrokset:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Kerrokset</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Menetelmä:</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Menetelmä</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Lähetä</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>&amp;Neulo</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Tiedot</translation>
    </message>
    <message>
        <source>(i)Show what the box reports about itself.</source>
        <translation>(i)Näytä, mitä laite kertoo itsestään.</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>T&amp;ulosta</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>O&amp;hje</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Avaa ohjesivut.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>T&amp;ietoja</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Näytä ohjelman versio.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
    <message>
        <source>Thank you for using Tarravelle Utility. Have a nice day and goodbye.</source>
        <translation>Kiitos, että käytit Tarravelle Utility -ohjelmaa. Mukavaa päivänjatkoa ja näkemiin!</translation>
    </message>
    <message>
        <source>(c)End the program.</source>
        <translation>(c)Lopeta ohjelma.</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Asetukset</translation>
    </message>
    <message>
        <source>&amp;Configure...</source>
        <translation>Mää&amp;ritykset...</translation>
    </message>
    <message>
        <source>(g)Choose another port or language.</source>
        <translation>(g)Valitse toinen portti tai kieli.</translation>
    </message>
    <message>
        <source>(f)The current pattern; drop a pattern file here to open it.</source>
        <translation>(f)Nykyinen malli; avaa mallitiedosto pudottamalla se tähän.</translation>
    </message>
    <message>
        <source>(d)Fit the pattern to your machine and send it to the box.</source>
        <translation>(d)Sovita malli koneeseesi ja lähetä se laitteeseen.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Nä&amp;ytä</translation>
    </message>
    <message>
        <source>(v)Show the whole pattern as a page in your browser.</source>
        <translation>(v)Näytä koko malli sivuna selaimessa.</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Tulosta tämä ikkuna.</translation>
    </message>
    <message>
        <source>Default colou&amp;rs...</source>
        <translation>&amp;Oletusvärit...</translation>
    </message>
    <message>
        <source>(r)Choose the 16 colours offered in the colour dialog.</source>
        <translation>(r)Valitse 16 väriä, joita värinvalintaikkuna tarjoaa.</translation>
    </message>
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Neulo laitteessa oleva malli kerros kerrallaan, näyttö seuraa kelkkaa.</translation>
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
        <translation>Malli Tarravelleen</translation>
    </message>
    <message>
        <source>Pattern from Tarravelle</source>
        <translation>Malli Tarravellesta</translation>
    </message>
    <message>
        <source>Pattern Status</source>
        <translation>Mallin tila</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Neulo</translation>
    </message>
    <message>
        <source>Knit Status</source>
        <translation>Neulonnan tila</translation>
    </message>
    <message>
        <source>General Info</source>
        <translation>Yleiset tiedot</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibroi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Neulo laitteessa oleva malli kerros kerrallaan, näyttö seuraa kelkkaa.</translation>
    </message>
</context>
<context>
    <name>XABOUT</name>
    <message>
        <source>About Tarravelle</source>
        <translation>Tietoja Tarravellesta</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Ohjelman kuvake</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Loads knitting patterns, fits them to your machine, sends them to the TN7USB box and follows the carriage while you knit.</source>
        <translation>Avaa neulemallit, sovittaa ne koneeseesi, lähettää ne TN7USB-laitteeseen ja seuraa kelkkaa neuloessasi.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versio</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Järjestelmä</translation>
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
        <translation>Veltrano-ohje</translation>
    </message>
    <message>
        <source>Open the help pages in your browser, in the language of your choice:</source>
        <translation>Avaa ohjesivut selaimessa haluamallasi kielellä:</translation>
    </message>
    <message>
        <source>Help in English</source>
        <translation>Ohje englanniksi</translation>
    </message>
    <message>
        <source>Help in Nederlands</source>
        <translation>Ohje hollanniksi</translation>
    </message>
    <message>
        <source>Help in Français</source>
        <translation>Ohje ranskaksi</translation>
    </message>
    <message>
        <source>Help in Deutsch</source>
        <translation>Ohje saksaksi</translation>
    </message>
    <message>
        <source>Help in Suomi</source>
        <translation>Ohje suomeksi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sulje</translation>
    </message>
</context>
<context>
    <name>XfrProgress</name>
    <message>
        <source>Transfer Progress</source>
        <translation>Siirron eteneminen</translation>
    </message>
    <message>
        <source>Rows sent</source>
        <translation>Lähetetyt kerrokset</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Malli:</translation>
    </message>
    <message>
        <source>Checksum:</source>
        <translation>Tarkistussumma:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Kerrokset:</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Silmukat:</translation>
    </message>
    <message>
        <source>Current row:</source>
        <translation>Nykyinen kerros:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Tila</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(k)The box has the pattern: close and keep it.</source>
        <translation>(k)Malli on laitteessa: sulje ikkuna ja säilytä malli.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Peruuta</translation>
    </message>
    <message>
        <source>(c)Stop the transfer after the row being sent; press again to close.</source>
        <translation>(c)Lopeta siirto lähetettävän kerroksen jälkeen; sulje painamalla uudelleen.</translation>
    </message>
    <message>
        <source>Rows read</source>
        <translation>Luetut kerrokset</translation>
    </message>
    <message>
        <source>(k)Close: the pattern has been read.</source>
        <translation>(k)Sulje: malli on luettu.</translation>
    </message>
    <message>
        <source>(c)Close once the reading has ended.</source>
        <translation>(c)Sulje, kun lukeminen on valmis.</translation>
    </message>
</context>
</TS>
