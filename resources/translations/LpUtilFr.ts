<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CalibrateProgress</name>
    <message>
        <source>Calibration</source>
        <translation>Étalonnage</translation>
    </message>
    <message>
        <source>Sensor 1, before:</source>
        <translation>Capteur 1, avant&#xa0;:</translation>
    </message>
    <message>
        <source>Sensor 1, after:</source>
        <translation>Capteur 1, après&#xa0;:</translation>
    </message>
    <message>
        <source>Sensor 2, before:</source>
        <translation>Capteur 2, avant&#xa0;:</translation>
    </message>
    <message>
        <source>Sensor 2, after:</source>
        <translation>Capteur 2, après&#xa0;:</translation>
    </message>
    <message>
        <source>Last pass:</source>
        <translation>Dernier passage&#xa0;:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Right to left&lt;/b&gt;</source>
        <translation>&lt;b&gt;De droite à gauche&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Left to right&lt;/b&gt;</source>
        <translation>&lt;b&gt;De gauche à droite&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Sensor 1</source>
        <translation>Capteur 1</translation>
    </message>
    <message>
        <source>Sensor 1, right to left</source>
        <translation>Capteur 1, de droite à gauche</translation>
    </message>
    <message>
        <source>Sensor 1, left to right</source>
        <translation>Capteur 1, de gauche à droite</translation>
    </message>
    <message>
        <source>Sensor 2</source>
        <translation>Capteur 2</translation>
    </message>
    <message>
        <source>Sensor 2, right to left</source>
        <translation>Capteur 2, de droite à gauche</translation>
    </message>
    <message>
        <source>Sensor 2, left to right</source>
        <translation>Capteur 2, de gauche à droite</translation>
    </message>
    <message>
        <source>Bits:</source>
        <translation>Bits&#xa0;:</translation>
    </message>
    <message>
        <source>Move the carriage slowly across the whole bed, once in each direction. The bars show how well each sensor sees the needles.</source>
        <translation>Passez lentement le chariot sur toute la fonture, une fois dans chaque sens. Les barres indiquent dans quelle mesure chaque capteur détecte les aiguilles.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>(c)End the measurement; the dialog closes after the pass under way.</source>
        <translation>(c)Terminer la mesure&#xa0;; la fenêtre se fermera après le passage en cours.</translation>
    </message>
    <message>
        <source>Box status:</source>
        <translation>État du boîtier&#xa0;:</translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Right to Left</source>
        <translation>De droite à gauche</translation>
    </message>
    <message>
        <source>Left to Right</source>
        <translation>De gauche à droite</translation>
    </message>
</context>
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
    <message>
        <source>Play &amp;sounds while knitting</source>
        <translation>Jouer des so&amp;ns pendant le tricot</translation>
    </message>
    <message>
        <source>(s)A short sound each time the box takes the next row, another at the end of the pattern and a warning when knitting stops on a fault.</source>
        <translation>(s)Un son bref chaque fois que le boîtier prend le rang suivant, un autre à la fin du motif et un avertissement quand le tricot s&apos;arrête sur une erreur.</translation>
    </message>
</context>
<context>
    <name>Firmware</name>
    <message>
        <source>New firmware available</source>
        <translation>Nouveau micrologiciel disponible</translation>
    </message>
    <message>
        <source>Do you want to install the firmware update?</source>
        <translation>Voulez-vous installer la mise à jour du micrologiciel&#xa0;?</translation>
    </message>
    <message>
        <source>Update message</source>
        <translation>Message de mise à jour</translation>
    </message>
    <message>
        <source>Firmware updated successfully; press OK to continue</source>
        <translation>Le micrologiciel a été mis à jour&#xa0;; cliquez sur OK pour continuer.</translation>
    </message>
    <message>
        <source>Failed to update firmware; reasoncode = %s

Please turn off the box, turn the box back on after a couple of seconds and press OK</source>
        <translation>La mise à jour du micrologiciel a échoué&#xa0;; code d’erreur = %s

Éteignez le boîtier, rallumez-le après quelques secondes et cliquez sur OK.</translation>
    </message>
    <message>
        <source>Stopping the link to the box ...</source>
        <translation>Arrêt de la liaison avec le boîtier...</translation>
    </message>
    <message>
        <source>Restarting the box into its loader ...</source>
        <translation>Redémarrage du boîtier dans son chargeur...</translation>
    </message>
    <message>
        <source>Erasing the old firmware ...</source>
        <translation>Effacement de l&apos;ancien micrologiciel...</translation>
    </message>
    <message>
        <source>Writing the new firmware ...</source>
        <translation>Écriture du nouveau micrologiciel...</translation>
    </message>
    <message>
        <source>Checking what was written ...</source>
        <translation>Vérification des données écrites...</translation>
    </message>
    <message>
        <source>firmware updated</source>
        <translation>micrologiciel mis à jour</translation>
    </message>
    <message>
        <source>no image chosen</source>
        <translation>aucun fichier de micrologiciel choisi</translation>
    </message>
    <message>
        <source>the HEX file cannot be opened</source>
        <translation>impossible d&apos;ouvrir le fichier HEX</translation>
    </message>
    <message>
        <source>the HEX text is invalid</source>
        <translation>le contenu du fichier HEX n&apos;est pas valable</translation>
    </message>
    <message>
        <source>no box in boot-loader mode was reached</source>
        <translation>aucun boîtier n&apos;a pu être joint en mode chargeur</translation>
    </message>
    <message>
        <source>programming failed</source>
        <translation>échec de la programmation</translation>
    </message>
    <message>
        <source>reading back failed</source>
        <translation>échec de la relecture</translation>
    </message>
    <message>
        <source>the flash differs from the image</source>
        <translation>la mémoire flash ne correspond pas au fichier de micrologiciel</translation>
    </message>
    <message>
        <source>the closing command could not be written</source>
        <translation>la commande de fin n&apos;a pas pu être envoyée</translation>
    </message>
    <message>
        <source>lploader did not run or left no result</source>
        <translation>lploader n&apos;a pas démarré ou n&apos;a laissé aucun résultat</translation>
    </message>
    <message>
        <source>unknown result</source>
        <translation>résultat inconnu</translation>
    </message>
</context>
<context>
    <name>FirmwareProgress</name>
    <message>
        <source>Firmware update</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>The box is being given its new firmware. Do not switch it off or unplug it until this window closes.</source>
        <translation>Le boîtier reçoit son nouveau micrologiciel. Ne l&apos;éteignez pas et ne le débranchez pas avant la fermeture de cette fenêtre.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Étape</translation>
    </message>
    <message>
        <source>Firmware written</source>
        <translation>Micrologiciel écrit</translation>
    </message>
    <message>
        <source>Last message of the loader</source>
        <translation>Dernier message du chargeur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>(c)Close once the update has ended.</source>
        <translation>(c)Fermer une fois la mise à jour terminée.</translation>
    </message>
</context>
<context>
    <name>GeneralInfo</name>
    <message>
        <source>General information</source>
        <translation>Informations générales</translation>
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
        <translation>Tarravelle - Informations du boîtier</translation>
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
        <translation>à gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>à droite</translation>
    </message>
    <message>
        <source>Row %1 of %2, carriage %3</source>
        <translation>Rang %1 sur %2, chariot %3</translation>
    </message>
    <message>
        <source>Start at row %1 of %2, carriage %3</source>
        <translation>Départ au rang %1 sur %2, chariot %3</translation>
    </message>
    <message>
        <source>The box&apos;s firmware %1.%2 cannot knit under the computer&apos;s control. Update the firmware (Maintenance menu) to knit from here.</source>
        <translation>Le micrologiciel %1.%2 du boîtier ne peut pas tricoter sous la commande de l&apos;ordinateur. Mettez le micrologiciel à jour (menu Maintenance) pour tricoter d&apos;ici.</translation>
    </message>
    <message>
        <source>Knit</source>
        <translation>Tricoter</translation>
    </message>
    <message>
        <source>Knitting cannot start: the program could not start its knitting thread.</source>
        <translation>Le tricot ne peut pas commencer&#xa0;: le programme n&apos;a pas pu lancer son fil d&apos;exécution de tricot.</translation>
    </message>
    <message>
        <source>Cams</source>
        <translation>Cames</translation>
    </message>
    <message>
        <source>The left cam must stand left of the right cam. The cams were not changed.</source>
        <translation>La came gauche doit se trouver à gauche de la came droite. Les cames n&apos;ont pas été modifiées.</translation>
    </message>
    <message>
        <source>Yarn colour %1</source>
        <translation>Couleur du fil %1</translation>
    </message>
    <message>
        <source>The carriage stands here.</source>
        <translation>Le chariot est ici.</translation>
    </message>
    <message>
        <source>The connection to the box was lost after row %1. Connect the box again, then press Reconnect to go on at row %2.</source>
        <translation>La connexion avec le boîtier a été perdue après le rang %1. Reconnectez le boîtier, puis appuyez sur Reconnecter pour continuer au rang %2.</translation>
    </message>
    <message>
        <source>The connection to the box was lost before a row was knitted. Connect the box again, then press Reconnect.</source>
        <translation>La connexion avec le boîtier a été perdue avant qu&apos;un rang soit tricoté. Reconnectez le boîtier, puis appuyez sur Reconnecter.</translation>
    </message>
    <message>
        <source>Knitting of this pattern stopped after row %1 last time. Go on at row %2, with the cams at %3 and %4?</source>
        <translation>Le tricot de ce motif s&apos;est arrêté après le rang %1 la dernière fois. Continuer au rang %2, avec les cames à %3 et %4&#xa0;?</translation>
    </message>
    <message>
        <source>Knitting of &quot;%1&quot; stopped after row %2 of %3 last time. Open the knit window to go on at row %4?</source>
        <translation>Le tricot de «&#xa0;%1&#xa0;» s&apos;est arrêté après le rang %2 sur %3 la dernière fois. Ouvrir la fenêtre de tricot pour continuer au rang %4&#xa0;?</translation>
    </message>
</context>
<context>
    <name>KnitProgress</name>
    <message>
        <source>Knit Progress</source>
        <translation>Progression du tricot</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>&amp;Knit</source>
        <translation>&amp;Tricoter</translation>
    </message>
    <message>
        <source>(k)Knit the pattern in the box from the selected row.</source>
        <translation>(k)Tricoter le motif du boîtier à partir du rang choisi.</translation>
    </message>
    <message>
        <source>&amp;Start Row...</source>
        <translation>Rang de &amp;départ...</translation>
    </message>
    <message>
        <source>(s)Choose the row to start at by its number.</source>
        <translation>(s)Choisir le rang de départ par son numéro.</translation>
    </message>
    <message>
        <source>C&amp;ams...</source>
        <translation>&amp;Cames...</translation>
    </message>
    <message>
        <source>(a)Set the cams: the needles the carriage knits between.</source>
        <translation>(a)Régler les cames&#xa0;: les aiguilles entre lesquelles le chariot tricote.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Stop knitting and close the window.</source>
        <translation>Arrêter le tricot et fermer la fenêtre.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Rows of the pattern</source>
        <translation>Rangs du motif</translation>
    </message>
    <message>
        <source>(t)The rows of the pattern, the top row first. Choose a row to start knitting there.</source>
        <translation>(t)Les rangs du motif, le rang du haut en premier. Choisissez un rang pour commencer à tricoter là.</translation>
    </message>
    <message>
        <source>Left end of the bed</source>
        <translation>Extrémité gauche de la fonture</translation>
    </message>
    <message>
        <source>Stitches between the cams</source>
        <translation>Mailles entre les cames</translation>
    </message>
    <message>
        <source>Ro&amp;ws</source>
        <translation>R&amp;angs</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Came &amp;gauche</translation>
    </message>
    <message>
        <source>Left cam</source>
        <translation>Came gauche</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Came d&amp;roite</translation>
    </message>
    <message>
        <source>Right cam</source>
        <translation>Came droite</translation>
    </message>
    <message>
        <source>C&amp;ount</source>
        <translation>Tr&amp;icotés</translation>
    </message>
    <message>
        <source>Rows knitted</source>
        <translation>Rangs tricotés</translation>
    </message>
    <message>
        <source>&amp;Yarn</source>
        <translation>&amp;Fil</translation>
    </message>
    <message>
        <source>Yarn colour of the row</source>
        <translation>Couleur du fil du rang</translation>
    </message>
    <message>
        <source>Right end of the bed</source>
        <translation>Extrémité droite de la fonture</translation>
    </message>
    <message>
        <source>St&amp;itches</source>
        <translation>&amp;Mailles</translation>
    </message>
    <message>
        <source>Re&amp;connect</source>
        <translation>Reco&amp;nnecter</translation>
    </message>
    <message>
        <source>(c)Connect to the box again after the connection was lost, and go on at the next row.</source>
        <translation>(c)Se reconnecter au boîtier après la perte de la connexion, et continuer au rang suivant.</translation>
    </message>
</context>
<context>
    <name>KnitStatus</name>
    <message>
        <source>Knit status</source>
        <translation>État du tricot</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>KslSelect</name>
    <message>
        <source>Pattern library</source>
        <translation>Bibliothèque de motifs</translation>
    </message>
    <message>
        <source>Choose a &amp;pattern of the library:</source>
        <translation>Choisissez un &amp;motif dans la bibliothèque&#xa0;:</translation>
    </message>
    <message>
        <source>Patterns of the library</source>
        <translation>Motifs de la bibliothèque</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Stitches</source>
        <translation>Mailles</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rangs</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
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
    <name>LivePreview</name>
    <message>
        <source>Converting ...</source>
        <translation>Conversion en cours...</translation>
    </message>
    <message>
        <source>%1 stitches x %2 rows, needles %3 to %4</source>
        <translation>%1 mailles × %2 rangs, aiguilles %3 à %4</translation>
    </message>
    <message>
        <source>The pattern file cannot be read.</source>
        <translation>Impossible de lire le fichier de motif.</translation>
    </message>
</context>
<context>
    <name>OPTIONS</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Position du chariot</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Où se trouve le chariot avant le premier rang. Le boîtier l&apos;indique&#xa0;; on ne peut pas le changer ici.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>Rang de &amp;départ</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>Le rang de départ doit être un des rangs du motif.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)Le rang du motif à tricoter en premier.</translation>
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
    <name>PatternField</name>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
</context>
<context>
    <name>PatternStatus</name>
    <message>
        <source>Pattern status</source>
        <translation>État du motif</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>SETCAMS</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Cam &amp;Left</source>
        <translation>Came &amp;gauche</translation>
    </message>
    <message>
        <source>(l)The left cam, in needles from the centre of the bed; negative to the left.</source>
        <translation>(l)La came gauche, en aiguilles depuis le centre de la fonture&#xa0;; négatif vers la gauche.</translation>
    </message>
    <message>
        <source>Cam &amp;Right</source>
        <translation>Came d&amp;roite</translation>
    </message>
    <message>
        <source>(r)The right cam, in needles from the centre of the bed.</source>
        <translation>(r)La came droite, en aiguilles depuis le centre de la fonture.</translation>
    </message>
    <message>
        <source>Carriage Position</source>
        <translation>Position du chariot</translation>
    </message>
    <message>
        <source>Where the carriage stands before the first row. The box tells it; it cannot be changed here.</source>
        <translation>Où se trouve le chariot avant le premier rang. Le boîtier l&apos;indique&#xa0;; on ne peut pas le changer ici.</translation>
    </message>
    <message>
        <source>&amp;Start Row</source>
        <translation>Rang de &amp;départ</translation>
    </message>
    <message>
        <source>The start row must be one of the rows of the pattern.</source>
        <translation>Le rang de départ doit être un des rangs du motif.</translation>
    </message>
    <message>
        <source>(s)The row of the pattern to knit first.</source>
        <translation>(s)Le rang du motif à tricoter en premier.</translation>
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
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres de tricot</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Motif&#xa0;:</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>&amp;Machine:</source>
        <translation>&amp;Machine&#xa0;:</translation>
    </message>
    <message>
        <source>(o)Your knitting machine: it decides how many needles there are.</source>
        <translation>(o)Votre machine à tricoter&#xa0;: c&apos;est elle qui détermine le nombre d&apos;aiguilles.</translation>
    </message>
    <message>
        <source>Needles:</source>
        <translation>Aiguilles&#xa0;:</translation>
    </message>
    <message>
        <source>Needles</source>
        <translation>Aiguilles</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Largeur&#xa0;:</translation>
    </message>
    <message>
        <source>The width is more than the machine has needles.</source>
        <translation>La largeur dépasse le nombre d&apos;aiguilles de la machine.</translation>
    </message>
    <message>
        <source>(o)The width in stitches to knit; empty keeps the pattern&apos;s own width.</source>
        <translation>(o)La largeur à tricoter, en mailles&#xa0;; laissez vide pour garder la largeur du motif.</translation>
    </message>
    <message>
        <source>&amp;Carriage starts on the left</source>
        <translation>Le &amp;chariot part de la gauche</translation>
    </message>
    <message>
        <source>(o)Tick when the carriage starts on the left of the bed.</source>
        <translation>(o)Cochez cette case si le chariot part du côté gauche de la fonture.</translation>
    </message>
    <message>
        <source>Size and placement</source>
        <translation>Taille et position</translation>
    </message>
    <message>
        <source>C&amp;entre</source>
        <translation>C&amp;entrer</translation>
    </message>
    <message>
        <source>(o)Put the pattern, or its repeats, in the middle of the width.</source>
        <translation>(o)Placer le motif, ou ses répétitions, au milieu de la largeur.</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Répéter</translation>
    </message>
    <message>
        <source>(o)Fill the width with repeats of the pattern.</source>
        <translation>(o)Remplir la largeur en répétant le motif.</translation>
    </message>
    <message>
        <source>&amp;Spaced</source>
        <translation>E&amp;spacé</translation>
    </message>
    <message>
        <source>(o)The pattern twice, each beside a blank of its own width.</source>
        <translation>(o)Le motif deux fois, chacun à côté d&apos;un espace vide de même largeur que lui.</translation>
    </message>
    <message>
        <source>&amp;Left margin:</source>
        <translation>Marge &amp;gauche&#xa0;:</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Marge gauche</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the left.</source>
        <translation>(o)Mailles de fond ajoutées à gauche.</translation>
    </message>
    <message>
        <source>R&amp;ight margin:</source>
        <translation>Marge &amp;droite&#xa0;:</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Marge droite</translation>
    </message>
    <message>
        <source>(o)Background stitches added at the right.</source>
        <translation>(o)Mailles de fond ajoutées à droite.</translation>
    </message>
    <message>
        <source>From stitch:</source>
        <translation>De la maille&#xa0;:</translation>
    </message>
    <message>
        <source>From stitch</source>
        <translation>De la maille</translation>
    </message>
    <message>
        <source>(o)Use only this part of the picture: stitch and row numbers from 1; 0 means the edge.</source>
        <translation>(o)N&apos;utiliser que cette partie de l&apos;image&#xa0;: mailles et rangs sont numérotés à partir de 1&#xa0;; 0 désigne le bord.</translation>
    </message>
    <message>
        <source>To stitch:</source>
        <translation>À la maille&#xa0;:</translation>
    </message>
    <message>
        <source>To stitch</source>
        <translation>À la maille</translation>
    </message>
    <message>
        <source>From row:</source>
        <translation>Du rang&#xa0;:</translation>
    </message>
    <message>
        <source>From row</source>
        <translation>Du rang</translation>
    </message>
    <message>
        <source>To row:</source>
        <translation>Au rang&#xa0;:</translation>
    </message>
    <message>
        <source>To row</source>
        <translation>Au rang</translation>
    </message>
    <message>
        <source>Rows and stitches</source>
        <translation>Rangs et mailles</translation>
    </message>
    <message>
        <source>&amp;Double rows</source>
        <translation>Doubler cha&amp;que rang</translation>
    </message>
    <message>
        <source>(o)Knit every row twice.</source>
        <translation>(o)Tricoter chaque rang deux fois.</translation>
    </message>
    <message>
        <source>D&amp;ouble stitches</source>
        <translation>D&amp;oubler chaque maille</translation>
    </message>
    <message>
        <source>(o)Knit every stitch twice.</source>
        <translation>(o)Tricoter chaque maille deux fois.</translation>
    </message>
    <message>
        <source>&amp;Upside down</source>
        <translation>S&amp;ymétrie haut-bas</translation>
    </message>
    <message>
        <source>(o)Turn the pattern top to bottom.</source>
        <translation>(o)Retourner le motif de haut en bas.</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Symétrie gauche-droite</translation>
    </message>
    <message>
        <source>(o)Turn the pattern left to right.</source>
        <translation>(o)Retourner le motif de gauche à droite.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern.</source>
        <translation>(o)Ajouter une image en miroir à côté du motif.</translation>
    </message>
    <message>
        <source>C&amp;hevron</source>
        <translation>C&amp;hevron</translation>
    </message>
    <message>
        <source>(o)Add a mirror image beside the pattern without repeating the edge stitches.</source>
        <translation>(o)Ajouter une image en miroir à côté du motif, sans répéter les mailles du bord.</translation>
    </message>
    <message>
        <source>Mirror ver&amp;tically</source>
        <translation>Miroir &amp;vertical</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern.</source>
        <translation>(o)Ajouter une image en miroir au-dessus du motif.</translation>
    </message>
    <message>
        <source>Re&amp;flection</source>
        <translation>Re&amp;flet</translation>
    </message>
    <message>
        <source>(o)Add a mirror image above the pattern without repeating the edge row.</source>
        <translation>(o)Ajouter une image en miroir au-dessus du motif, sans répéter le rang du bord.</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>&amp;Negative</source>
        <translation>&amp;Négatif</translation>
    </message>
    <message>
        <source>E&amp;xchange</source>
        <translation>Éch&amp;anger</translation>
    </message>
    <message>
        <source>&amp;Birdseye (left)</source>
        <translation>Œil-de-perdrix (ga&amp;uche)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the left.</source>
        <translation>(o)Envers en œil-de-perdrix dans la couleur de contraste, en commençant à gauche.</translation>
    </message>
    <message>
        <source>Birdse&amp;ye (right)</source>
        <translation>Œil-de-perdri&amp;x (droite)</translation>
    </message>
    <message>
        <source>(o)Birdseye backing in the contrast colour, starting at the right.</source>
        <translation>(o)Envers en œil-de-perdrix dans la couleur de contraste, en commençant à droite.</translation>
    </message>
    <message>
        <source>End needle selection</source>
        <translation>Sélection des aiguilles de lisière</translation>
    </message>
    <message>
        <source>(o)The end needles of every row knit the contrast colour.</source>
        <translation>(o)À chaque rang, les aiguilles de lisière tricotent la couleur de contraste.</translation>
    </message>
    <message>
        <source>Technique</source>
        <translation>Technique</translation>
    </message>
    <message>
        <source>S&amp;kip stitch</source>
        <translation>Maille sau&amp;tée</translation>
    </message>
    <message>
        <source>(o)Knit three to six colours with skip stitch.</source>
        <translation>(o)Tricoter de trois à six couleurs en maille sautée.</translation>
    </message>
    <message>
        <source>F&amp;airisle rib</source>
        <translation>Côtes fair &amp;isle</translation>
    </message>
    <message>
        <source>(o)Knit several colours as fairisle rib.</source>
        <translation>(o)Tricoter plusieurs couleurs en côtes fair isle.</translation>
    </message>
    <message>
        <source>&amp;Jacquard</source>
        <translation>&amp;Jacquard</translation>
    </message>
    <message>
        <source>(o)Knit several colours as jacquard, one pass per colour.</source>
        <translation>(o)Tricoter plusieurs couleurs en jacquard, un passage du chariot par couleur.</translation>
    </message>
    <message>
        <source>Double bed</source>
        <translation>Double fonture</translation>
    </message>
    <message>
        <source>(o)The double-bed form of skip stitch and jacquard.</source>
        <translation>(o)La maille sautée et le jacquard en double fonture.</translation>
    </message>
    <message>
        <source>Wra&amp;p</source>
        <translation>En &amp;boucle</translation>
    </message>
    <message>
        <source>(o)The box starts again at the first row when the pattern ends.</source>
        <translation>(o)Le boîtier reprend au premier rang quand le motif est terminé.</translation>
    </message>
    <message>
        <source>Preview of the converted pattern</source>
        <translation>Aperçu du motif converti</translation>
    </message>
    <message>
        <source>(w)The pattern as the box will knit it, on the needle bed.</source>
        <translation>(w)Le motif sur la fonture, tel que le boîtier le fera tricoter.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>A&amp;perçu</translation>
    </message>
    <message>
        <source>(v)Open the converted pattern as a page in your browser.</source>
        <translation>(v)Ouvrir le motif converti sous forme de page dans votre navigateur.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Imprimer cette fenêtre.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(k)Convert the pattern and send it to the box.</source>
        <translation>(k)Convertir le motif et l&apos;envoyer au boîtier.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>(o)Knit the picture as a negative: background stitches become pattern stitches and the other way round.</source>
        <translation>(o)Tricoter l&apos;image en négatif&#xa0;: les mailles de fond deviennent des mailles de motif, et inversement.</translation>
    </message>
    <message>
        <source>(o)Keep the picture, but let the two yarns change places: the background is knitted in the contrast yarn.</source>
        <translation>(o)Garder l&apos;image, mais intervertir les deux fils&#xa0;: le fond est tricoté avec le fil de contraste.</translation>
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
        <source>Birdseye needs a pattern of exactly two colours; the step is skipped.</source>
        <comment>3124</comment>
        <translation>L&apos;œil-de-perdrix demande un motif d&apos;exactement deux couleurs&#xa0;; cette étape est sautée.</translation>
    </message>
    <message>
        <source>The pattern in the box is incomplete: its send did not finish, so the box never confirmed it. Send the pattern again before knitting.</source>
        <comment>3125</comment>
        <translation>Le motif dans le boîtier est incomplet : son envoi ne s&apos;est pas terminé, le boîtier ne l&apos;a donc jamais confirmé. Envoyez de nouveau le motif avant de tricoter.</translation>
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
        <source>All pattern files</source>
        <comment>3063</comment>
        <translation>Tous les fichiers de motifs</translation>
    </message>
    <message>
        <source>Design charts (.pat)</source>
        <comment>3064</comment>
        <translation>Diagrammes de motifs (.pat)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bmp)</source>
        <comment>3068</comment>
        <translation>Images bitmap Windows (.bmp)</translation>
    </message>
    <message>
        <source>Stitch charts (.stc)</source>
        <comment>3079</comment>
        <translation>Diagrammes de mailles (.stc)</translation>
    </message>
    <message>
        <source>Chart files (.sbr)</source>
        <comment>3080</comment>
        <translation>Fichiers de diagrammes (.sbr)</translation>
    </message>
    <message>
        <source>Chart files (.dat)</source>
        <comment>3081</comment>
        <translation>Fichiers de diagrammes (.dat)</translation>
    </message>
    <message>
        <source>CUT pictures (.cut)</source>
        <comment>3082</comment>
        <translation>Images CUT (.cut)</translation>
    </message>
    <message>
        <source>PCX pictures (.pcx)</source>
        <comment>3083</comment>
        <translation>Images PCX (.pcx)</translation>
    </message>
    <message>
        <source>Chart files (.cst)</source>
        <comment>3084</comment>
        <translation>Fichiers de diagrammes (.cst)</translation>
    </message>
    <message>
        <source>Chart files (.stp)</source>
        <comment>3085</comment>
        <translation>Fichiers de diagrammes (.stp)</translation>
    </message>
    <message>
        <source>Text patterns (.txt)</source>
        <comment>3091</comment>
        <translation>Motifs en texte (.txt)</translation>
    </message>
    <message>
        <source>Chart files (.nit)</source>
        <comment>3093</comment>
        <translation>Fichiers de diagrammes (.nit)</translation>
    </message>
    <message>
        <source>Netpbm bitmaps (.pbm)</source>
        <comment>3095</comment>
        <translation>Images Netpbm noir et blanc (.pbm)</translation>
    </message>
    <message>
        <source>Netpbm grey maps (.pgm)</source>
        <comment>3096</comment>
        <translation>Images Netpbm en niveaux de gris (.pgm)</translation>
    </message>
    <message>
        <source>Netpbm pixel maps (.ppm)</source>
        <comment>3097</comment>
        <translation>Images Netpbm en couleurs (.ppm)</translation>
    </message>
    <message>
        <source>Chart files (.ksw)</source>
        <comment>3098</comment>
        <translation>Fichiers de diagrammes (.ksw)</translation>
    </message>
    <message>
        <source>Pattern libraries (.ksl)</source>
        <comment>3099</comment>
        <translation>Bibliothèques de motifs (.ksl)</translation>
    </message>
    <message>
        <source>Chart files (.mt)</source>
        <comment>3121</comment>
        <translation>Fichiers de diagrammes (.mt)</translation>
    </message>
    <message>
        <source>Chart files (.mtf)</source>
        <comment>3123</comment>
        <translation>Fichiers de diagrammes (.mtf)</translation>
    </message>
    <message>
        <source>Windows bitmaps (.bpt)</source>
        <comment>3065</comment>
        <translation>Images bitmap Windows (.bpt)</translation>
    </message>
    <message>
        <source>PCX pictures (.qpa)</source>
        <comment>3120</comment>
        <translation>Images PCX (.qpa)</translation>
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
    <message>
        <source>Fair isle</source>
        <comment>3100</comment>
        <translation>Fair isle</translation>
    </message>
    <message>
        <source>Tuck stitch</source>
        <comment>3101</comment>
        <translation>Maille chargée</translation>
    </message>
    <message>
        <source>Slip stitch</source>
        <comment>3102</comment>
        <translation>Maille glissée</translation>
    </message>
    <message>
        <source>Lace</source>
        <comment>3103</comment>
        <translation>Dentelle</translation>
    </message>
    <message>
        <source>Fine lace</source>
        <comment>3104</comment>
        <translation>Dentelle fine</translation>
    </message>
    <message>
        <source>Thread lace</source>
        <comment>3105</comment>
        <translation>Dentelle ajourée</translation>
    </message>
    <message>
        <source>Weaving</source>
        <comment>3106</comment>
        <translation>Tissage</translation>
    </message>
    <message>
        <source>Plating</source>
        <comment>3107</comment>
        <translation>Vanisage</translation>
    </message>
    <message>
        <source>Single-bed jacquard</source>
        <comment>3108</comment>
        <translation>Jacquard simple fonture</translation>
    </message>
    <message>
        <source>Double-bed jacquard</source>
        <comment>3109</comment>
        <translation>Jacquard double fonture</translation>
    </message>
    <message>
        <source>Skip stitch</source>
        <comment>3110</comment>
        <translation>Maille sautée</translation>
    </message>
    <message>
        <source>Fairisle rib</source>
        <comment>3111</comment>
        <translation>Côtes fair isle</translation>
    </message>
    <message>
        <source>Intarsia</source>
        <comment>3112</comment>
        <translation>Intarsia</translation>
    </message>
    <message>
        <source>Cable</source>
        <comment>3113</comment>
        <translation>Torsade</translation>
    </message>
    <message>
        <source>Motif</source>
        <comment>3114</comment>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Border</source>
        <comment>3115</comment>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Lettering</source>
        <comment>3116</comment>
        <translation>Lettres</translation>
    </message>
    <message>
        <source>Picture</source>
        <comment>3117</comment>
        <translation>Image</translation>
    </message>
    <message>
        <source>Other type</source>
        <comment>3118</comment>
        <translation>Autre type</translation>
    </message>
    <message>
        <source>No type</source>
        <comment>3119</comment>
        <translation>Sans type</translation>
    </message>
    <message>
        <source>The converted pattern could not be saved as %s; knitting it will not find it.</source>
        <comment>3122</comment>
        <translation>Impossible d&apos;enregistrer le motif converti sous %s&#xa0;; il sera introuvable au moment de le tricoter.</translation>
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
    <message>
        <source>(f)The current pattern; drop a pattern file here to open it.</source>
        <translation>(f)Le motif courant&#xa0;; déposez ici un fichier de motif pour l&apos;ouvrir.</translation>
    </message>
    <message>
        <source>(d)Fit the pattern to your machine and send it to the box.</source>
        <translation>(d)Adapter le motif à votre machine et l&apos;envoyer au boîtier.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualiser</translation>
    </message>
    <message>
        <source>(v)Show the whole pattern as a page in your browser.</source>
        <translation>(v)Afficher le motif entier sous forme de page dans votre navigateur.</translation>
    </message>
    <message>
        <source>(p)Print this window.</source>
        <translation>(p)Imprimer cette fenêtre.</translation>
    </message>
    <message>
        <source>Default colou&amp;rs...</source>
        <translation>Couleurs par &amp;défaut...</translation>
    </message>
    <message>
        <source>(r)Choose the 16 colours offered in the colour dialog.</source>
        <translation>(r)Choisir les 16 couleurs proposées dans la boîte de dialogue des couleurs.</translation>
    </message>
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Tricoter le motif du boîtier rang par rang, l&apos;écran suivant le chariot.</translation>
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
    <message>
        <source>(n)Knit the pattern in the box row by row, the screen following the carriage.</source>
        <translation>(n)Tricoter le motif du boîtier rang par rang, l&apos;écran suivant le chariot.</translation>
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
<context>
    <name>XfrProgress</name>
    <message>
        <source>Transfer Progress</source>
        <translation>Progression du transfert</translation>
    </message>
    <message>
        <source>Rows sent</source>
        <translation>Rangs envoyés</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Motif&#xa0;:</translation>
    </message>
    <message>
        <source>Checksum:</source>
        <translation>Somme de contrôle&#xa0;:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Rangs&#xa0;:</translation>
    </message>
    <message>
        <source>Stitches:</source>
        <translation>Mailles&#xa0;:</translation>
    </message>
    <message>
        <source>Current row:</source>
        <translation>Rang actuel&#xa0;:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>(k)The box has the pattern: close and keep it.</source>
        <translation>(k)Le motif est dans le boîtier&#xa0;: fermer et le conserver.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>(c)Stop the transfer after the row being sent; press again to close.</source>
        <translation>(c)Arrêter le transfert après le rang en cours d&apos;envoi&#xa0;; appuyez de nouveau pour fermer.</translation>
    </message>
    <message>
        <source>Rows read</source>
        <translation>Rangs lus</translation>
    </message>
    <message>
        <source>(k)Close: the pattern has been read.</source>
        <translation>(k)Fermer&#xa0;: le motif a été lu.</translation>
    </message>
    <message>
        <source>(c)Close once the reading has ended.</source>
        <translation>(c)Fermer une fois la lecture terminée.</translation>
    </message>
</context>
</TS>
