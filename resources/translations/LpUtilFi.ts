<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi" sourcelanguage="en">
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
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>Updating firmware.

    Please wait ...</source>
        <translation>Päivitetään laiteohjelmistoa.

    Odota hetki...</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Laiteohjelmiston päivitys</translation>
    </message>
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
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3102</comment>
        <translation>Muunnettua mallia ei voitu tallentaa nimellä %s, joten sitä ei löydetä neulottaessa.</translation>
    </message>
    <message>
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>Linnunsilmä vaatii täsmälleen kaksivärisen mallin; vaihe ohitetaan.</translation>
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
        <source>No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <comment>5101</comment>
        <translation>Yhtäkään sarjaporttia ei saa avata: liity ryhmään dialout (sudo usermod -aG dialout $USER) ja kirjaudu sitten ulos ja takaisin sisään.</translation>
    </message>
    <message>
        <source>An FTDI adapter is plugged in but has no port: the braille display service brltty has probably taken it. Without a braille display, remove it (sudo apt remove brltty) and plug the adapter in again.</source>
        <comment>5102</comment>
        <translation>FTDI-sovitin on kytketty, mutta sillä ei ole porttia: pistenäyttöpalvelu brltty on luultavasti varannut sen. Jos et käytä pistenäyttöä, poista se (sudo apt remove brltty) ja kytke sovitin uudelleen.</translation>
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
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Tulossa ohjelman seuraavaan versioon.</translation>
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
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Tulossa ohjelman seuraavaan versioon.</translation>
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
</TS>
