<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Configuration</name>
    <message>
        <source>Tarravelle - Configuration</source>
        <translation>Tarravelle - Configuration</translation>
    </message>
    <message>
        <source>Choose the serial port the TN7USB box is connected to, or type its name (such as ttyUSB0), then press OK.</source>
        <translation>Choisissez le port série sur lequel le boîtier TN7USB est branché, ou tapez son nom (par exemple ttyUSB0), puis appuyez sur OK.</translation>
    </message>
    <message>
        <source>Serial &amp;ports:</source>
        <translation>Ports &amp;série&#xa0;:</translation>
    </message>
    <message>
        <source>Serial ports</source>
        <translation>Ports série</translation>
    </message>
    <message>
        <source>(p)The serial ports of this computer; choose the one the box is on, or sim for the built-in simulated box.</source>
        <translation>(p)Les ports série de cet ordinateur&#xa0;; choisissez celui du boîtier, ou sim pour le boîtier simulé intégré.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Adaptateur</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>P&amp;ort&#xa0;:</translation>
    </message>
    <message>
        <source>Specify the virtual com port the TN7USB is connected to</source>
        <translation>Indiquez le port série virtuel sur lequel le TN7USB est branché</translation>
    </message>
    <message>
        <source>(s)Ask for the printer and its settings each time a dialog is printed.</source>
        <translation>(s)Demander l&apos;imprimante et ses réglages chaque fois qu&apos;une fenêtre est imprimée.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Ouvrir les pages d&apos;aide.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Afficher la version du programme.</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ctualiser</translation>
    </message>
    <message>
        <source>(r)Look for serial ports again, for instance after plugging in the box.</source>
        <translation>(r)Rechercher à nouveau les ports série, par exemple après avoir branché le boîtier.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(o)Connect to the box on this port.</source>
        <translation>(o)Se connecter au boîtier sur ce port.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>(c)Quit without connecting.</source>
        <translation>(c)Quitter sans se connecter.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Language...</source>
        <translation>&amp;Langue...</translation>
    </message>
    <message>
        <source>(l)Choose the language of the program.</source>
        <translation>(l)Choisir la langue du programme.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Show the print &amp;dialog before printing</source>
        <translation>Afficher la boîte de &amp;dialogue d&apos;impression avant d&apos;imprimer</translation>
    </message>
    <message>
        <source>Show &amp;tool tips</source>
        <translation>Afficher les &amp;infobulles</translation>
    </message>
    <message>
        <source>(t)Show a short explanation when the mouse rests on a control.</source>
        <translation>(t)Afficher une courte explication quand la souris s&apos;arrête sur un bouton ou un champ.</translation>
    </message>
    <message>
        <source>Port hint</source>
        <translation>Conseil sur les ports</translation>
    </message>
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>Updating firmware.

    Please wait ...</source>
        <translation>Mise à jour du micrologiciel.

    Veuillez patienter...</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Nouveau micrologiciel disponible</translation>
    </message>
    <message>
        <source>Do you want to install the firmware update?</source>
        <translation>Voulez-vous installer la mise à jour du micrologiciel ?</translation>
    </message>
    <message>
        <source>Update message</source>
        <translation>Message de mise à jour</translation>
    </message>
    <message>
        <source>Firmware updated successfully; press OK to continue</source>
        <translation>Le micrologiciel a été mis à jour ; cliquez sur OK pour continuer.</translation>
    </message>
    <message>
        <source>Failed to update firmware; reasoncode = %s

Please turn off the box, turn the box back on after a couple of seconds and press OK</source>
        <translation>La mise à jour du micrologiciel a échoué ; code d’erreur = %s

Éteignez le boîtier, rallumez-le après quelques secondes et cliquez sur OK.</translation>
    </message>
</context>
<context>
    <name>Info</name>
    <message>
        <source>Tarravelle - Box information</source>
        <translation>Tarravelle - Informations du boîtier</translation>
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
        <translation>Langue</translation>
    </message>
    <message>
        <source>Choose the &amp;language of the program:</source>
        <translation>Choisissez la &amp;langue du programme&#xa0;:</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>La liaison avec le boîtier sur le port %s n&apos;a pas pu être établie (erreur système %d).</translation>
    </message>
    <message>
        <source>No box answers on port %s. Check the cable and the port, then try again.</source>
        <comment>3003</comment>
        <translation>Aucun boîtier ne répond sur le port %s. Vérifiez le câble et le port, puis réessayez.</translation>
    </message>
    <message>
        <source>Choose pattern</source>
        <comment>3004</comment>
        <translation>Choisir un motif</translation>
    </message>
    <message>
        <source>No pattern was chosen.</source>
        <comment>3005</comment>
        <translation>Aucun motif n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <comment>3006</comment>
        <translation>Motif courant</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3007</comment>
        <translation>Le fichier %s n&apos;a pas d&apos;extension&#xa0;: le format de son motif est donc inconnu.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read: its format is not known or the file is damaged.</source>
        <comment>3008</comment>
        <translation>Impossible de lire le fichier de motif %s&#xa0;: son format est inconnu ou le fichier est endommagé.</translation>
    </message>
    <message>
        <source>&gt;&gt;Printing...</source>
        <comment>3009</comment>
        <translation>&gt;&gt;Impression...</translation>
    </message>
    <message>
        <source>The help file %s is missing.</source>
        <comment>3011</comment>
        <translation>Le fichier d&apos;aide %s est introuvable.</translation>
    </message>
    <message>
        <source>Link to the box</source>
        <comment>3014</comment>
        <translation>Liaison avec le boîtier</translation>
    </message>
    <message>
        <source>The link to the box has stopped (code 0x%X).</source>
        <comment>3015</comment>
        <translation>La liaison avec le boîtier s&apos;est arrêtée (code 0x%X).</translation>
    </message>
    <message>
        <source>The port %s cannot be opened (system error %d).</source>
        <comment>3016</comment>
        <translation>Impossible d&apos;ouvrir le port %s (erreur système %d).</translation>
    </message>
    <message>
        <source>The box sent reply %d to request %d.</source>
        <comment>3017</comment>
        <translation>Le boîtier a donné la réponse %d à la requête %d.</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x81).</source>
        <comment>3018</comment>
        <translation>Le boîtier a refusé la requête (état 0x81).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x82).</source>
        <comment>3019</comment>
        <translation>Le boîtier a refusé la requête (état 0x82).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x83).</source>
        <comment>3020</comment>
        <translation>Le boîtier a refusé la requête (état 0x83).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x84).</source>
        <comment>3021</comment>
        <translation>Le boîtier a refusé la requête (état 0x84).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x85).</source>
        <comment>3022</comment>
        <translation>Le boîtier a refusé la requête (état 0x85).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x86).</source>
        <comment>3023</comment>
        <translation>Le boîtier a refusé la requête (état 0x86).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x87).</source>
        <comment>3024</comment>
        <translation>Le boîtier a refusé la requête (état 0x87).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x88).</source>
        <comment>3025</comment>
        <translation>Le boîtier a refusé la requête (état 0x88).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x89).</source>
        <comment>3026</comment>
        <translation>Le boîtier a refusé la requête (état 0x89).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A).</source>
        <comment>3027</comment>
        <translation>Le boîtier a refusé la requête (état 0x8A).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8A, %s side, %u, %u).</source>
        <comment>3028</comment>
        <translation>Le boîtier a refusé la requête (état 0x8A, côté %s, %u, %u).</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8C).</source>
        <comment>3029</comment>
        <translation>Le boîtier a refusé la requête (état 0x8C).</translation>
    </message>
    <message>
        <source>The operation failed with code %d.</source>
        <comment>3030</comment>
        <translation>L&apos;opération a échoué (code %d).</translation>
    </message>
    <message>
        <source>Pattern conversion</source>
        <comment>3031</comment>
        <translation>Conversion du motif</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern header (code %d).</source>
        <comment>3032</comment>
        <translation>Le boîtier ne répond pas à l&apos;en-tête du motif (code %d).</translation>
    </message>
    <message>
        <source>&gt;&gt;Send aborted</source>
        <comment>3033</comment>
        <translation>&gt;&gt;Envoi interrompu</translation>
    </message>
    <message>
        <source>No answer from the box to a pattern row (code %d).</source>
        <comment>3034</comment>
        <translation>Le boîtier ne répond pas à un rang du motif (code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the end of the pattern (code %d).</source>
        <comment>3035</comment>
        <translation>Le boîtier ne répond pas à la fin du motif (code %d).</translation>
    </message>
    <message>
        <source>The box holds a pattern with checksum %s, but %s was sent.</source>
        <comment>3036</comment>
        <translation>La somme de contrôle du motif dans le boîtier est %s, mais celle du motif envoyé est %s.</translation>
    </message>
    <message>
        <source>&gt;&gt;Send finished</source>
        <comment>3037</comment>
        <translation>&gt;&gt;Envoi terminé</translation>
    </message>
    <message>
        <source>No pattern file was chosen.</source>
        <comment>3038</comment>
        <translation>Aucun fichier de motif n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>The file %s has no extension, so its pattern format is unknown.</source>
        <comment>3039</comment>
        <translation>Le fichier %s n&apos;a pas d&apos;extension&#xa0;: le format de son motif est donc inconnu.</translation>
    </message>
    <message>
        <source>The pattern file %s cannot be read.</source>
        <comment>3040</comment>
        <translation>Impossible de lire le fichier de motif %s.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; only 2 to 6 colours can be knitted.</source>
        <comment>3041</comment>
        <translation>Le motif a %d couleurs dans un même rang&#xa0;; on ne peut tricoter que de 2 à 6 couleurs.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row; end needle selection works with two colours only.</source>
        <comment>3042</comment>
        <translation>Le motif a %d couleurs dans un même rang&#xa0;; la sélection des aiguilles de lisière ne fonctionne qu&apos;avec deux couleurs.</translation>
    </message>
    <message>
        <source>The pattern has %d colours in one row: choose skip stitch, fairisle rib or jacquard.</source>
        <comment>3043</comment>
        <translation>Le motif a %d couleurs dans un même rang&#xa0;: choisissez maille sautée, côtes fair isle ou jacquard.</translation>
    </message>
    <message>
        <source>Exchange and negative need exactly two colours in every row; the pattern has %d.</source>
        <comment>3044</comment>
        <translation>Échanger et Négatif demandent exactement deux couleurs dans chaque rang&#xa0;; le motif en a %d.</translation>
    </message>
    <message>
        <source>This technique works on pairs of rows, and the pattern has an odd number of rows.</source>
        <comment>3045</comment>
        <translation>Cette technique travaille par paires de rangs, or le motif a un nombre impair de rangs.</translation>
    </message>
    <message>
        <source>The pattern would become too large for the box (%s: %d rows of %d stitches).</source>
        <comment>3046</comment>
        <translation>Le motif deviendrait trop grand pour le boîtier (%s&#xa0;: %d rangs de %d mailles).</translation>
    </message>
    <message>
        <source>Skip stitch needs each pair of rows to be the same, but rows %d and %d differ.</source>
        <comment>3047</comment>
        <translation>La maille sautée demande des rangs identiques deux à deux, mais les rangs %d et %d sont différents.</translation>
    </message>
    <message>
        <source>Fairisle rib is not possible with the colours of this pattern.</source>
        <comment>3048</comment>
        <translation>Les côtes fair isle sont impossibles avec les couleurs de ce motif.</translation>
    </message>
    <message>
        <source>The machine has %d needles but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3049</comment>
        <translation>La machine a %d aiguilles, mais le motif fait %d mailles de large. Choisir un autre fichier&#xa0;?</translation>
    </message>
    <message>
        <source>The machine needs at least %d stitches but the pattern is %d stitches wide. Choose another file?</source>
        <comment>3050</comment>
        <translation>La machine demande au moins %d mailles, mais le motif ne fait que %d mailles de large. Choisir un autre fichier&#xa0;?</translation>
    </message>
    <message>
        <source>No answer from the box to the pattern status request (code %d).</source>
        <comment>3051</comment>
        <translation>Le boîtier ne répond pas à la demande d&apos;état du motif (code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to a row request (code %d).</source>
        <comment>3052</comment>
        <translation>Le boîtier ne répond pas à une demande de rang (code %d).</translation>
    </message>
    <message>
        <source>No answer from the box to the cam setting (code %d).</source>
        <comment>3053</comment>
        <translation>Le boîtier ne répond pas au réglage des cames (code %d).</translation>
    </message>
    <message>
        <source>Receiving from the box failed (code %d).</source>
        <comment>3054</comment>
        <translation>La réception depuis le boîtier a échoué (code %d).</translation>
    </message>
    <message>
        <source>The pattern in the box does not match any pattern sent from this computer.</source>
        <comment>3055</comment>
        <translation>Le motif du boîtier ne correspond à aucun motif envoyé depuis cet ordinateur.</translation>
    </message>
    <message>
        <source>The calibration was stopped by the box.</source>
        <comment>3056</comment>
        <translation>Le boîtier a interrompu l&apos;étalonnage.</translation>
    </message>
    <message>
        <source>The calibration is stopping; the dialog closes after the next reply.</source>
        <comment>3057</comment>
        <translation>L&apos;étalonnage s&apos;arrête&#xa0;; la fenêtre se fermera après la prochaine réponse.</translation>
    </message>
    <message>
        <source>End needle selection cannot be combined with skip stitch, fairisle rib or jacquard.</source>
        <comment>3058</comment>
        <translation>La sélection des aiguilles de lisière ne peut pas être combinée avec maille sautée, côtes fair isle ou jacquard.</translation>
    </message>
    <message>
        <source>Choose only one of skip stitch, fairisle rib and jacquard.</source>
        <comment>3059</comment>
        <translation>Choisissez une seule technique&#xa0;: maille sautée, côtes fair isle ou jacquard.</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>3060</comment>
        <translation>Étalonnage</translation>
    </message>
    <message>
        <source>left</source>
        <comment>3061</comment>
        <translation>gauche</translation>
    </message>
    <message>
        <source>right</source>
        <comment>3062</comment>
        <translation>droit</translation>
    </message>
    <message>
        <source>&gt;&gt;Sending...</source>
        <comment>3066</comment>
        <translation>&gt;&gt;Envoi...</translation>
    </message>
    <message>
        <source>&gt;&gt;Send cancelled</source>
        <comment>3067</comment>
        <translation>&gt;&gt;Envoi annulé</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>3069</comment>
        <translation>Port</translation>
    </message>
    <message>
        <source>The adapter on this port was unplugged.</source>
        <comment>3070</comment>
        <translation>L&apos;adaptateur de ce port a été débranché.</translation>
    </message>
    <message>
        <source>Open pattern</source>
        <comment>3071</comment>
        <translation>Ouvrir un motif</translation>
    </message>
    <message>
        <source>Read pattern</source>
        <comment>3072</comment>
        <translation>Lecture du motif</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieving...</source>
        <comment>3073</comment>
        <translation>&gt;&gt;Récupération...</translation>
    </message>
    <message>
        <source>Knitting</source>
        <comment>3074</comment>
        <translation>Tricot</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting</source>
        <comment>3075</comment>
        <translation>&gt;&gt;Tricot en cours</translation>
    </message>
    <message>
        <source>The box refused the request (status 0x8B, %s side, %u, %u).</source>
        <comment>3076</comment>
        <translation>Le boîtier a refusé la requête (état 0x8B, côté %s, %u, %u).</translation>
    </message>
    <message>
        <source>&gt;&gt;Retrieval finished</source>
        <comment>3077</comment>
        <translation>&gt;&gt;Récupération terminée</translation>
    </message>
    <message>
        <source>&gt;&gt;Knitting finished</source>
        <comment>3078</comment>
        <translation>&gt;&gt;Tricot terminé</translation>
    </message>
    <message>
        <source>Lace pattern fault: %s in row %d at stitch %d.</source>
        <comment>3086</comment>
        <translation>Erreur dans le motif de dentelle&#xa0;: %s au rang %d, maille %d.</translation>
    </message>
    <message>
        <source>three holes side by side</source>
        <comment>3087</comment>
        <translation>trois jours côte à côte</translation>
    </message>
    <message>
        <source>a stitch symbol out of place</source>
        <comment>3088</comment>
        <translation>un symbole de maille mal placé</translation>
    </message>
    <message>
        <source>a transfer chain that does not end</source>
        <comment>3089</comment>
        <translation>une chaîne de transferts qui ne se termine pas</translation>
    </message>
    <message>
        <source>a hole above a hole</source>
        <comment>3090</comment>
        <translation>un jour au-dessus d&apos;un jour</translation>
    </message>
    <message>
        <source>A knit option is not valid: %s.</source>
        <comment>3092</comment>
        <translation>Une option de tricot n&apos;est pas valable&#xa0;: %s.</translation>
    </message>
    <message>
        <source>The position lies farther from the middle than the pattern is wide.</source>
        <comment>3094</comment>
        <translation>La position est plus éloignée du milieu que la largeur du motif.</translation>
    </message>
    <message>
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3102</comment>
        <translation>Impossible d&apos;enregistrer le motif converti sous %s&#xa0;; il sera introuvable au moment de le tricoter.</translation>
    </message>
    <message>
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>L&apos;œil-de-perdrix demande un motif d&apos;exactement deux couleurs&#xa0;; cette étape est sautée.</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <comment>5001</comment>
        <translation>Version majeure du micrologiciel</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <comment>5002</comment>
        <translation>Version mineure du micrologiciel</translation>
    </message>
    <message>
        <source>Year made</source>
        <comment>5003</comment>
        <translation>Année de fabrication</translation>
    </message>
    <message>
        <source>Serial number</source>
        <comment>5004</comment>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>Month made</source>
        <comment>5005</comment>
        <translation>Mois de fabrication</translation>
    </message>
    <message>
        <source>Memory type</source>
        <comment>5006</comment>
        <translation>Type de mémoire</translation>
    </message>
    <message>
        <source>Memory chips</source>
        <comment>5007</comment>
        <translation>Puces mémoire</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>5008</comment>
        <translation>État</translation>
    </message>
    <message>
        <source>Connection</source>
        <comment>5009</comment>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Port</source>
        <comment>5010</comment>
        <translation>Port</translation>
    </message>
    <message>
        <source>Counter</source>
        <comment>5011</comment>
        <translation>Compteur</translation>
    </message>
    <message>
        <source>Status code</source>
        <comment>5012</comment>
        <translation>Code d&apos;état</translation>
    </message>
    <message>
        <source>Direction</source>
        <comment>5013</comment>
        <translation>Sens</translation>
    </message>
    <message>
        <source>Rows</source>
        <comment>5014</comment>
        <translation>Rangs</translation>
    </message>
    <message>
        <source>Stitches</source>
        <comment>5015</comment>
        <translation>Mailles</translation>
    </message>
    <message>
        <source>Checksum</source>
        <comment>5016</comment>
        <translation>Somme de contrôle</translation>
    </message>
    <message>
        <source>Pattern name</source>
        <comment>5017</comment>
        <translation>Nom du motif</translation>
    </message>
    <message>
        <source>Carriage side</source>
        <comment>5018</comment>
        <translation>Côté du chariot</translation>
    </message>
    <message>
        <source>Current row</source>
        <comment>5019</comment>
        <translation>Rang actuel</translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <comment>5020</comment>
        <translation>Température (°C)</translation>
    </message>
    <message>
        <source>Reset cause</source>
        <comment>5021</comment>
        <translation>Cause du redémarrage</translation>
    </message>
    <message>
        <source>Info bits</source>
        <comment>5022</comment>
        <translation>Bits d&apos;information</translation>
    </message>
    <message>
        <source>No serial port may be opened: join the group dialout (sudo usermod -aG dialout $USER), then log out and in again.</source>
        <comment>5101</comment>
        <translation>Aucun port série ne peut être ouvert faute de droits : rejoignez le groupe dialout (sudo usermod -aG dialout $USER), puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>An FTDI adapter is plugged in but has no port: the braille display service brltty has probably taken it. Without a braille display, remove it (sudo apt remove brltty) and plug the adapter in again.</source>
        <comment>5102</comment>
        <translation>Un adaptateur FTDI est branché mais n&apos;a pas de port : le service d&apos;afficheur braille brltty s&apos;en est probablement emparé. Si vous n&apos;utilisez pas d&apos;afficheur braille, supprimez-le (sudo apt remove brltty) et rebranchez l&apos;adaptateur.</translation>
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
        <translation>Motif co&amp;urant&#xa0;:</translation>
    </message>
    <message>
        <source>Current pattern</source>
        <translation>Motif courant</translation>
    </message>
    <message>
        <source>(p)The pattern file to send to the box.</source>
        <translation>(p)Le fichier de motif à envoyer au boîtier.</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>(b)Browse</source>
        <translation>(b)Parcourir</translation>
    </message>
    <message>
        <source>Pattern picture</source>
        <translation>Image du motif</translation>
    </message>
    <message>
        <source>&lt;b&gt;The box&lt;/b&gt;</source>
        <translation>&lt;b&gt;Le boîtier&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pattern in the box:</source>
        <translation>Motif dans le boîtier&#xa0;:</translation>
    </message>
    <message>
        <source>Pattern in the box</source>
        <translation>Motif dans le boîtier</translation>
    </message>
    <message>
        <source>Box firmware:</source>
        <translation>Micrologiciel du boîtier&#xa0;:</translation>
    </message>
    <message>
        <source>Firmware major version</source>
        <translation>Version majeure du micrologiciel</translation>
    </message>
    <message>
        <source>Firmware minor version</source>
        <translation>Version mineure du micrologiciel</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port&#xa0;:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&lt;b&gt;The current pattern&lt;/b&gt;</source>
        <translation>&lt;b&gt;Le motif courant&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Mailles&#xa0;:</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Mailles</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Rangs&#xa0;:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rangs</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Méthode&#xa0;:</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Envoyer</translation>
    </message>
    <message>
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Disponible dans la prochaine version du programme.</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>&amp;Tricoter</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>(i)Show what the box reports about itself.</source>
        <translation>(i)Afficher les informations que le boîtier donne sur lui-même.</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>I&amp;mprimer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>(h)Open the help pages.</source>
        <translation>(h)Ouvrir les pages d&apos;aide.</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À p&amp;ropos</translation>
    </message>
    <message>
        <source>(a)Show the version of this program.</source>
        <translation>(a)Afficher la version du programme.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Thank you for using Tarravelle Utility. Have a nice day and goodbye.</source>
        <translation>Merci d&apos;avoir utilisé Tarravelle Utility. Bonne journée et à bientôt&#xa0;!</translation>
    </message>
    <message>
        <source>(c)End the program.</source>
        <translation>(c)Quitter le programme.</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>&amp;Configure...</source>
        <translation>&amp;Configurer...</translation>
    </message>
    <message>
        <source>(g)Choose another port or language.</source>
        <translation>(g)Choisir un autre port ou une autre langue.</translation>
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
        <translation>Motif vers Tarravelle</translation>
    </message>
    <message>
        <source>(n)This comes with the next version of the program.</source>
        <translation>(n)Disponible dans la prochaine version du programme.</translation>
    </message>
    <message>
        <source>Pattern from Tarravelle</source>
        <translation>Motif depuis Tarravelle</translation>
    </message>
    <message>
        <source>Pattern Status</source>
        <translation>État du motif</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Tricoter</translation>
    </message>
    <message>
        <source>Knit Status</source>
        <translation>État du tricot</translation>
    </message>
    <message>
        <source>General Info</source>
        <translation>Informations générales</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Étalonner</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>XABOUT</name>
    <message>
        <source>About Tarravelle</source>
        <translation>À propos de Tarravelle</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icône du programme</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;big&gt;Tarravelle Utility&lt;/big&gt;&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Loads knitting patterns, fits them to your machine, sends them to the TN7USB box and follows the carriage while you knit.</source>
        <translation>Ouvre vos motifs de tricot, les adapte à votre machine, les envoie au boîtier TN7USB et suit le chariot pendant que vous tricotez.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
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
        <translation>Aide Veltrano</translation>
    </message>
    <message>
        <source>Open the help pages in your browser, in the language of your choice:</source>
        <translation>Ouvrez les pages d&apos;aide dans votre navigateur, dans la langue de votre choix&#xa0;:</translation>
    </message>
    <message>
        <source>Help in English</source>
        <translation>Aide en anglais</translation>
    </message>
    <message>
        <source>Help in Nederlands</source>
        <translation>Aide en néerlandais</translation>
    </message>
    <message>
        <source>Help in Français</source>
        <translation>Aide en français</translation>
    </message>
    <message>
        <source>Help in Deutsch</source>
        <translation>Aide en allemand</translation>
    </message>
    <message>
        <source>Help in Suomi</source>
        <translation>Aide en finnois</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
