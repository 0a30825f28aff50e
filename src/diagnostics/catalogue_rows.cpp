/*
 * Holds the bilingual message catalogues as constant data: each row pairs a German text with its
 * English counterpart, and rows are grouped into eight tables that the comments number 0 to 7. The
 * row arrays sit in an unnamed namespace and are reached only through kaKataloge, whose entries
 * tfnTabelle builds as a pointer to the first row plus the row count. kaVarianten links
 * alternative German spellings to a row's German text in one catalogue. kaErgaenzungen adds
 * further German/English pairs, each tagged with a catalogue number. Both lists come with element
 * counts computed from their own size. Nothing here runs at run time beyond static initialisation.
 */
#include "diagnostics/catalogue_rows.h"

namespace NMeldungenIntern {
namespace {

// 0: grammar.
const SKatalogZeile kaGrammatik[] = {
    {"Syntax-Fehler", "Syntax Error"},
};
// 1: syntax errors and source-reader errors.
const SKatalogZeile kaSyntax[] = {
    {"Syntax-Fehler", "Syntax Error"},
    {"Funktion darf nur im then-Zweig stehen:", "Function must depend on then-branch:"},
    {"Weitere Anweisungen folgen.", "More instructions follow"},
    {"Sektion [", "Section ["},
    {"] wurde mehrfach definiert.", "] has been multiple defined."},
    {"Die Bedingung des if-Ausdrucks fehlt!", "The condition of the if-expression is missing!"},
    {"Keine Anweisung im then-Zweig vorhanden", "No statement in the then-branch"},
    {"Keine Anweisung im else-Zweig vorhanden", "No statement in the else-branch"},
    {"#endif fehlt in Datei ", "#endif is missing in file"},
    {"#endif ohne vorangehendes #ifdef", "#endif without preceding #ifdef"},
    {"Doppelte Variablendefinition von", "Variable definition is not unique"},
    {"Adresse nicht bekannt", "Address is unknown"},
    {"Funktion hat keine Abhängigkeit und Rückgabewert", "Function has neither dependency nor return value"},
    {"Syntaxfehler in Zeile:", "Syntax error in line:"},
    {"Ungültiger Variablenname", "not a valid variable name"},
    {"Ungültiger Variablenname", "invalid name"},
    {"Makro generiert ungültigen Code", "macro expands to non valid code"},
    {"Syntaxfehler in ", "Syntax error in "},
    {"Laufzeitfehler in Zeile:", "Runtime error in line:"},
    {"Gültig bis Spaltenposition:", "Valid until column position:"},
    {"Gültig bis Position:", "Valid until position:"},
    {"Deklaration erwartet: x=y", "Expected declaration: x=y"},
    {"Funktion unbekannt", "Unknown function"},
    {"Falsche Anzahl von Argumente von ", "Wrong numbers of arguments of "},
    {"EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version", "EIB address imported with errors or wrong ETS3 version"},
    {"EIB-Adresse nicht bekannt. Überprüfen Sie den ETS Export oder die Schreibweise.", "EIB address is unknown. Please check the ETS export or the spelling."},
    {"Ungültiger Datentyp", "data type is unknown"},
    {"Zuweisung nicht möglich (benutzen Sie input()-Funktion", "Assignment is not possible /use input()-funtion"},
    {"Argument muss Eibadresse sein", "Argument must be an EIB address"},
    {"Vordefinierte Variable kann nicht neu definiert werden", "Predefined variable cannot be redefined"},
    {"Zeilenumbruch erfolgt mit zwei >\\<-Zeichen am Ende ", "Last element for new line must be '\\\\' "},
    {"Zeilenumbruch mit exakt zwei >\\<-Zeichen am Ende (Leerzeichen beachten)", "Last element for new line must be '\\' (watch spaces)"},
    {"Keine after-Funktion im then/else Zweig ", " after-function is not allowed in then/else branch"},
    {"Keine eval-Funktion im then/else Zweig ", " eval-function is not allowed in then/else branch"},
    {"Keine delay-Funktion im then/else Zweig ", " delay-function is not allowed in then/else branch"},
    {" in der Datei \"", " in file \""},
    {"String zu lang", "String too long"},
    {"String zu lang. Bitte auch Sonderzeichen mit Speicherbedarf >1 Byte bedenken.", "String too long. Please keep in mind that special characters may need more than 1 byte."},
    {"Deklaration der Variable muss eindeutig sein", "Declaration of the variable must be unique"},
    {"Zeile enthält Sonderzeichen", "string contains control chars"},
    {"Unerlaubter Argumenttyp in ", "Argument type is not allowed in "},
    {"Unerlaubter Argumenttyp", "Argument type is not allowed"},
    {"\"endif\" fehlt.", "\"endif\" is missing."},
    {"Else-Zweig darf nicht abhängig von folgender Funktion sein:", "Else-branch must not depend on the following function:"},
    {"Anweisung erstreckt sich bis zur Zeile:", "command is extended to line:"},
    {"Das Argument ist nicht vorhanden bzw. ist ungültig.", "The argument is missing or invalid."},
    {"Laufzeitfehler", "Runtime error"},
    {"Szene wurde doppelt definiert:", "Scene has been defined twice:"},
    {"Warnung: Import einer Adresse nicht möglich", "Warning: Import of an address is not possible"},
    {"Klammern nicht geschlossen", "Brackets not closed"},
    {"Zu viele Klammern geschlossen", "Too many brackets closed"},
    {"Zu viele \"{}\"-Klammern geschlossen", "Too many \"{}\"-brackets closed"},
    {"Baudrate der RS232 Konfiguration ungültig", "Baud rate of the RS232 configuration is invalid"},
    {"Datenbits der RS232 Konfiguration ungültig", "Data bits of the RS232 configuration are invalid"},
    {"Stopbits der RS232 Konfiguration ungültig", "Stop bits of the RS232 configuration are invalid"},
    {"Parität der RS232 Konfiguration ungültig", "Parity of the RS232 configuration is invalid"},
    {"RTS/CTS Steuerung der RS232 Konfiguration ungültig", "RTS/CTS control of the RS232 configuration is invalid"},
    {"Nach der Sektion [", "After section ["},
    {"] muss ein 'Return'-Zeichen eingefügt werden.", "] a 'return' character is needed."},
    {"Sonderzeichen in c14-Datentyp nicht erlaubt", "Non-ASCII character in c14-string"},
    {"UTF-8 String enthält Zeichen, die nicht im 8859 Coding vorhanden sind.", "UTF-8 string contains characters that do not exist in 8859 coding."},
    {"Schlüssel muss aus 32 Hexziffern bestehen", "Key must consist of a maximum of 32 hex digits"},
    {"Schlüssel muss aus gültigen Hexziffern bestehen", "Key must consist of valid hex digits"},
    {"Falsches Format: Es müssen exakt ", "Wrong format: "},
    {" definiert werden", " properties must be defined (exactly)"},
    {"Adresse muss aus gültigen Hexziffern bestehen", "Address must consist of valid hex digits"},
    {"Sequenzzähler zu groß", "Sequence counter too large"},
    {"Der Sequenzcounter muss im Dezimalformat vorliegen ", "The sequence counter must be given in decimal format "},
    {"Geräteadresse nicht erlaubt", "KNX device Adress invalid"},
    {"Secure Geräteadressen Fehlen in der Definition von", "Secure device addresses are missing in the definition of"},
    {"KNX-Adresse mit Securityinformationen ist fehlerhaft importiert oder falsche ETS Version", "KNX address with security information imported with errors or wrong ETS version"},
};
// 2: user errors, banner, progress and configuration-section texts.
const SKatalogZeile kaUser[] = {
    {" wurde mit Fehler beendet.", " ended with an error"},
    {"\n\n !!**!! Falsche Version Tessaro (Velqor). Upgrade erforderlich !!**!! \n\n", "\n\n !!**!! Wrong version of Tessaro (Velqor). Please Upgrade !!**!! \n\n"},
    {"\n  Sektion [InitGA] enthält unbekannte Eib-Adresse", "\n  section [InitGA] contains unkown Eib-address"},
    {"Keine Haftung für Schäden, die durch die Benutzung des Programms entstehen.", "No warranty for any damage to the user"},
    {"Warnung: Es wird eine implizite Konvertierung vorgenommen", "Warning: A implicit conversion will be performed"},
    {"!! Fehler !!\n  Ausgabedatei muss in [Output] definiert werden.", " !! Error !!\n   No outputfile defined in [Output]"},
    {"-l [--location] erwartet 2 Argumente", "-l [--location] expects 2 arguments"},
    {"\n  Warnung: Es wurde keine Datei mit --config definiert und verarbeitet", "\n No file (given with --config) has been processed"},
    {"\n  Ungültige Spalte in der Adresstabelle gewählt. Erlaubt ist [-9:9]", "\n Column of adresstable is not valid. Use [-9:9]"},
    {"Angabe einer Fliesskommazahl erwartert", "Floating point number expectect"},
    {"Angabe einer weiteren Fliesskommazahl erwartert", "Another floating point number expectect"},
    {"\n  Sektion [Zarvo] fehlt", "\n  Section [Zarvo] is missing"},
    {"\n  Sektion [MailConf] hat zu wenig oder zu viele Einträge", "\n  Section [MailConf] has too many or too little data sets"},
    {"\n Der Op-Code für den Zarvo wird optimiert ... ", "\n Optimizing Op-Code for Zarvo ... "},
    {" Fertig.", " Ready."},
    {" wurde ohne Fehler beendet.", " ended without errors."},
    {" Gebrauch: ", " Usage: "},
    {"\n!! Anwendungsfehler !!\n", "\n!! User Error !!\n"},
    {"-f [--interface] erwartet IP Adresse in der Syntax NNN.NNN.NNN.NNN (NNN=0..255)", "-f [--interface] expects IP adress in syntac NNN.NNN.NNN.NNN (NNN=0..255)"},
    {" Gruppenadressen-Import:", " Import of group adresses:"},
    {" Gruppenadressen-Import:", " Import of group adresses:"},
    {" Gruppenadressen - Konvertierung Datentypen:", " Convert data type of group adresses:"},
    {"\n  Sektion [RS232] hat zu wenig oder zu viele Einträge", "\n  Section [RS232] has too many or too little data sets"},
    {"\n  Sektion [NTP] hat zu wenig oder zu viele Einträge", "\n  Section [NTP] has too many or too little data sets"},
    {"\n  Sektion [Performance] hat zu wenig oder zu viele Einträge", "\n  Section [Performance] has too many or too little data sets"},
    {"\n  Sektion [FTP] hat zu wenig oder zu viele Einträge", "\n  Section [FTP] has too many or too little data sets"},
    {" Sektion [Performance]: ", " Section [Performance]: "},
    {" Sektion [Ports]: ", " Section [Ports]: "},
    {"\n  Sektion [Ports] hat zu viele Einträge", "\n  Sektion [Ports] has too many data sets"},
    {" Setze UDP Eingangsport auf: ", " Setting UDP Inport to: "},
    {" Setze UDP Ausgangsport auf: ", " Setting UDP Outport to: "},
    {" Setze TCP Port auf: ", " Setting TCP Port to: "},
    {" Setze ModBusTCP Port auf: ", " Setting ModBusTCP Port to: "},
    {"IP Adresse in der Syntax NNN.NNN.NNN.NNN (NNN=0..255) oder als definierte Variable erwartet", "IP Adress syntax expected NNN.NNN.NNN.NNN (NNN=0..255) or as defined variable"},
    {"Wertvorgabe 0..255[u08] oder definierte Variable erwartet", "Expect 0..255[u08] or predefined variable"},
    {"Wertvorgabe Fliesskommazahl[f32] oder definierte Variable erwartet", "Expect float value[f32] or predefined variable"},
    {"  Sektion [ModBusTCP] enthält unbekannte Eib-Adresse", "  section [ModBusTCP] contains unkown Eib-address"},
    {"EIB-Adresse fehlerhaft in ", "Syntax EIB-Address is not correct"},
    {"EIB-Adresse mit fehlerhaftem Datentyp in ", "EibAdress Datatype is unkown "},
};
// 3: file texts.
const SKatalogZeile kaDatei[] = {
    {"Datei: ", "File: "},
    {"Datei: \"", "File: \""},
    {" konnte nicht angelegt werden", " could not be saved"},
    {"\" nicht gefunden", "\" not found"},
    {" nicht gefunden", " not found"},
    {" wurde geschrieben", " has been written"},
    {" wurde ergänzt", " has been supplemented"},
    {"Schreibe ModBus Konfiguration", "Writing ModBus configuration"},
    {"Seite:", "Page: "},
};
// 4: runtime, type and range texts.
const SKatalogZeile kaLaufzeit[] = {
    {"Datentyp der Gruppenadresse ist nicht eindeutig", "Data type of group adress is ambiguous"},
    {"Gruppenadresse wurde doppelt definiert:", "Group Adress is not unique"},
    {"Datentyp des Parameter falsch.", "Data type of the parameter is wrong."},
    {"Zu viele Argumente in presetscene() - passt nicht zu scene()", "Too many arguments in presetscene() - does not match scene()"},
    {"FTP Parameter Timeout ungültig: ", "FTP parameter timeout invalid: "},
    {"FTP Parameter Telegrams ungültig: ", "FTP parameter telegrams invalid: "},
    {"Laufzeitfehler", "Runtime error"},
    {"Variable nicht definiert", "Variable not defined"},
    {"Bitlänge der Variable nicht konstant oder falscher Datentyp", "Bit length of the variable not constant or wrong data type"},
    {"Falscher Datentyp", "Wrong data type"},
    {"Falscher Datentyp", "wrong datatype"},
    {"Falscher Datentyp oder nicht konstant ", "Wrong data type or not constant "},
    {"Benutzten Sie Konvertierungsfunktionen:\n Datentyp der Parameter nicht gleich. Kontrollieren Sie auch die Zuweisung der Funktionsrückgabe.", "Make use of convert-functions:\nDatatypes of parameters are not the same, please controll the return value, too."},
    {"Vorgabewert zu klein für gegebenen Datentyp", "Default value is too small for given data type"},
    {"Vorgabewert zu groß für gegebenen Datentyp", "Default value is too big for given data type"},
    {"Implizite Konvertierung ist hier nicht möglich", "Implicit conversion is not possible here"},
    {"Überprüfen Sie ggf. auch Argumenttypen von Funktionen", "Please check the argument types of functions as well"},
    {"Datentyp konnte nicht ermittelt werden. Bitte ergänzen.", "Data type could not be computed. Please define."},
    {"Funktion oder Ausdruck hat keinen Rückgabewert", "Funktion or expression has no return value"},
    {"Eibprogramm übersteigt die maximale Anzahl der Objekte", "User Programm too large"},
    {"Variablen mit passenden Datentyp. Bereich wird aber nicht geprüft.", "Variable data type could exeed limits"},
    {"Speicher-Auslastung Zarvo ", "Memory usage Zarvo "},
    {"Warnung", "Warning"},
    {"Rekursion", "Recursion"},
    {"Unerlaubte", "invalid"},
    {" (geschätzt)", " (estimated)"},
    {"Zu wenig Argumente in ", "too little number of arguments in "},
    {"-tes Argument von ", "-th argument of "},
    {" muss b01-Typ sein", " must be of type b01"},
    {"Argumenttyp von presetscene() passt nicht zu scene()", "Argument type of presetscene() does not match scene()"},
    {"Entweder fehlt \":return\" oder letzte Makro-Zeile enthält keine Anweisung im Makro", "Either \":return\" is missing or the last macro line holds no statement of the macro"},
    {"Konstantes Argument erwartet:", "Constant argument expected:"},
    {"Datentyp der Adresse konnte nicht vollständig importiert werden. Bitte ergänzen.", "Data type of the address could not be imported completely. Please define."},
    {"clearstate() Argument nicht definiert - Syntax überprüfen.", "clearstate() argument not defined - check the syntax."},
    {"Die RS232-Schnittstelle des Zarvos wird von der FT1.2 Schnittstelle bereits belegt. Ändern Sie bitte Ihre Konfiguration.", "Die RS232-Schnittstelle des Zarvos wird von der FT1.2 Schnittstelle bereits belegt. Ändern Sie bitte Ihre Konfiguration."},
    {"KNX Schnittstelle", "KNX Interface"},
    {"Sonnenstandberechnung", "Sun data calculation"},
    {"Web Schnittstelle", "Web Interface"},
    {"Sync NTP Konfiguration ungültig", "Sync NTP configuration invalid"},
    {"UDP/TCP Schnittstelle", "UDP/TCP Interface"},
    {"Zeitschaltuhren", "Timer"},
    {"Präzisionstimer", "Precison timer"},
    {" wird ignoriert.", " is ignored."},
    {"Passwort nicht konstant:", "Passwort is not as given before"},
    {"DatenTyp nicht möglich ", "data type is not allowed"},
    {"Genutzte Objekte Zarvo ", "Usage objects Zarvo:"},
    {"presetscene() hat keine passende scene()", "presetscene() has no matching scene()"},
};
// 5: macro expander.
const SKatalogZeile kaMakro[] = {
    {" in Zeile [", " at line ["},
    {" in Zeile [", " at line ["},
    {"Lokale Makrovariablen haben am Ende ein \"@\" Zeichen und werden zeilenweise getrennt definiert.", "Last character of local macro-variables is a \"@\". These variables are declared one variable per line."},
    {"\":end\" am Ende der Makrodefinition fehlt.", "\":end\" at end of ,macrodefintion is missing"},
    {"Fehler: Zwei lokale Makrovariablen haben Teile des Namens gleich.", "Error: two local macro-variables have partially same name"},
    {"Makrofehler in Zeile: ", "Error in Macroexpansion in line: "},
    {"Makroname fehlt.", "Macro name is missing."},
    {"Falsche Anzahl von Makroargumenten bei der Expansion", "Wrong number of macro-arguments in expansion"},
    {" Makro:", " macro:"},
    {"Makro nicht definiert", "Macro is not defined"},
    {"Makrodefinition doppelt vorhanden.", "Macro definition is not unique."},
    {"Makroname oder \"(\" fehlt.", "Macro name or \"(\" is missing."},
    {"Makroargumente werden mit \",\" getrennt.", "macro arguments are seperated with \",\""},
    {"Makroargumente mit \"_\" in der Definition sind ungültig.", "Macro arguments containing \"_\" in its defintions are invalid."},
    {"Die Konfiguration der Webseite beginnt nach der ersten page-Defintion.\n    Folgendes Kommando bitte hinter die erste Page-Definition setzten:", "The configuration of the webserver starts after 1st page-Defintion.\n   Place the following command right after the page-definition:"},
    {"Beim Lesen der Makrolib \"", "When reading the macrolib\""},
    {"\" trat folgender Fehler auf:\n ", "\" the error occured:\n "},
    {"Maximal 4 Grafen für die Farbwahl erlaubt.", "max. 4 charts can be color-changed"},
    {"Kein gültiges Zeichen am Ende der Makrodefinition, ')' erwartet", "invald charakter at the end of the Makrodefinition, ')' expected"},
    {"\":end\" zu Makrodefinition doppelt vorhanden oder \":begin\" fehlerhaft definiert, sodass neue Defintion nicht erkannt wurde.", "\":end\" is not unique to macro definition or \":begin\" is defined with errors, so that a preceedimg definition is not recognized."},
};
// 6: web-interface compiler.
const SKatalogZeile kaWebServer[] = {
    {"Maximale Länge des eingebauten WebInterfaces: 127 Zeichen", "Maximum string length for integrated webinterface is 127 characters."},
    {"Maximale Länge des eingebauten WebInterfaces: 127 Bytes", "Maximum string length for integrated webinterface is 127 Bytes."},
    {"Maximale Länge des eingebauten WebInterfaces: 31 Zeichen", "Maximum string length for integrated webinterface is 31 characters."},
    {"Maximale Länge des eingebauten WebInterfaces: 31 Bytes", "Maximum string length for integrated webinterface is 31 bytes."},
    {"Maximale Länge der Slidereinheit: 2 Zeichen", "Maximum string length for slider unit is 2 characters."},
    {"Maximale Länge der Slidereinheit: 2 Bytes", "Maximum string length for slider unit is 2 bytes."},
    {"Maximale Länge des Weblinks: 2048 Zeichen", "Maximum string length for weblink is 2048 characters."},
    {"Maximale Länge des Weblinks: 2048 Bytes", "Maximum string length for weblink is 2048 bytes."},
    {"Maximal 60 Elemente bei Nutzung des eingebauten WebInterfaces möglich", "Maximum number of elements when using internal webserver is 60"},
    {"Maximalanzahl Elemente bei Nutzung des eingebauten WebInterfaces überschritten für ", "Maximum number of elements of web element exeeded for "},
    {"Das Stil-Element ist nicht vorhanden.", "This style element is not existing."},
    {"Das Grafik-Element ist nicht vorhanden.", "This graphic element is not existing."},
    {"Zu wenig Argumente.", "More arguments required."},
    {"Anweisung nur am Anfang der Zeile", "Command only at the beginning of a line"},
    {"Beschriftung mit max. 16 Zeichen erlaubt.", "Max. 16 charakter for a label"},
    {"Keine weiteren Zeichen/Anweisungen erlaubt (Leerzeichen beachten).", "No more charakters at this point (watch spaces)."},
    {"Syntaxfehler [Webserver] in Zeile:", "Syntaxerror [Webserver] at line"},
    {"Zu viele Argumente.", "Too many arguments"},
    {"Maximale Anzahl Spalten des WebInterfaces: 10 Spalten", "The number of Web-Elements in a line is limited to 10."},
    {"Beschriftungstext muss  mit $-Zeichen eingerahmt werden.", "Header must be included between two $-characters."},
    {"Variable unbekannt, falscher Datentyp oder keine konstante Initialisierung", "Variable unknown, wrong data type or not initialized as a constant"},
    {"Maximal 4 Grafen in einem mchart erlaubt.", "Maximum number of graphs in a mchart is 4."},
    {"Die Beschriftung muss kleiner 16 bytes sein.", "The label must not exeed 15 bytes."},
    {"Warnung: Nutzung des älteren Webservermodul 1.0 - keine Seite (page) definiert.", "Warning: Use of deprecated Webserver 1.0 - no page defined."},
    {"Das Design ist nicht vorhanden:", "This is not a valid design name:"},
    {"Beschriftungstext fehlt", "Label is missing"},
    {"Argument nicht erlaubt.", "This is not a valid argument"},
    {"6-Stelligen Farbcode in der Form #10FF56 erwartet", "6-digit color code expected as e.g.  #10FF56"},
    {"Webseite mehrfach deklariert", "webpage declared multiple times"},
    {"Größenangabe des Webelements ungültig", "size of webelement is unkown"},
};
// 7: usage profile labels.
const SKatalogZeile kaProfiler[] = {
    {"Timer", "Timer"},
    {"Schaltuhr", "Time Switch"},
    {"Timebuffer", "Timebuffer"},
    {"String Operationen", "String operations"},
    {"TCP/IP/UDP Operationen", "TCP/IP/UDP operations"},
    {"Stringsuche", "String search"},
    {"Flash", "Flash"},
    {"Fliesskommaoperationen", "Floats"},
    {"Gruppenaddressen", "Group Address"},
    {"Objektnutzung", "Object usage"},
    {"Anzahl", "Number"},
    {"KNX Busoperationen", "bus operations"},
    {"Verarbeitungsobjekte", "processing objects"},
    {"Summe ", "Sum "},
    {"Stringvariablen", "String vars"},
    {"if/else", "if/else"},
    {"Webserverobjekte", "Webserverobjects"},
    {" Webseiten)", " webpages)"},
};

// Takes the row array by reference so that N is deduced from the array's declared length; the row
// count can then never drift from the number of rows written above. Passing a pointer instead of
// an array would not compile, since no N could be deduced. Being constexpr, it allows the tables
// to be built during constant initialisation when SKatalogTabelle is a literal type.
template <std::size_t N>
constexpr SKatalogTabelle tfnTabelle(const SKatalogZeile (&a)[N]) {
  // Brace initialisation fills the table with the array, which decays to its first row, and the
  // deduced length. For example, kaGrammatik with its single row yields {kaGrammatik, 1}, and
  // kaSyntax yields its pointer and the count of its rows.
  return SKatalogTabelle{a, N};
}

}  // namespace

// The position in this array is the catalogue number: 0 grammar, 1 syntax, 2 user, 3 file, 4
// runtime, 5 macro, 6 web server, 7 profiler. That is the order of the section comments above and
// the numbers used as the first field of kaVarianten and kaErgaenzungen. The declared size 8 must
// match the number of initialisers. A ninth initialiser fails to compile, while a missing one
// would leave a value-initialised entry behind. Some German texts repeat within one table, such as
// the two "Ungültiger Variablenname" rows in kaSyntax with different English, so a German text
// alone does not single out a row.
const SKatalogTabelle kaKataloge[8] = {
    tfnTabelle(kaGrammatik), tfnTabelle(kaSyntax),    tfnTabelle(kaUser),      tfnTabelle(kaDatei),
    tfnTabelle(kaLaufzeit),  tfnTabelle(kaMakro),     tfnTabelle(kaWebServer), tfnTabelle(kaProfiler),
};

// Each entry names a catalogue number, an alternative German text, and then the German text
// exactly as it stands in a row of that catalogue. "Makro generiert ungültigen Code" and "Funktion
// darf nur im then-Zweig stehen:" are rows of kaSyntax (1), and the colour-code text without its
// full stop is a row of kaWebServer (6). The third string must stay byte-for-byte equal to that
// row, including trailing blanks and punctuation. Editing either side alone breaks the link
// between the two.
const SKatalogVariante kaVarianten[] = {
    // Misspelt "generiert" in the statement evaluator's macro message.
    {1, "Makro genieriert ungültigen Code", "Makro generiert ungültigen Code"},
    // Trailing blank in the then-branch restriction of the evaluator and catalogue readers.
    {1, "Funktion darf nur im then-Zweig stehen: ", "Funktion darf nur im then-Zweig stehen:"},
    // Trailing full stop in the web compiler's colour-code message.
    {6, "6-Stelligen Farbcode in der Form #10FF56 erwartet.", "6-Stelligen Farbcode in der Form #10FF56 erwartet"},
};
// The element count is total size over element size, so it follows the initialiser list
// automatically: three entries here. Code walking kaVarianten should bound its loop by this count
// rather than a literal.
const std::size_t kuVarianten = sizeof(kaVarianten) / sizeof(kaVarianten[0]);

// Each entry gives a catalogue number, then a German text and its English translation, in the same
// pair order as the catalogue rows. The number chooses the catalogue the pair belongs to, so one
// text can appear under several numbers. "Text ohne schließendes $-Zeichen" appears under both 5
// and 6. "Warnung: Import einer Adresse nicht möglich" is already a row of kaSyntax (1) yet is
// listed here under 4. Several entries are fragments with leading or trailing blanks or quotes,
// such as " ist zugleich Eingabedatei von ". That spacing must be kept, because these fragments
// sit next to other text when a message is assembled.
const SKatalogErgaenzung kaErgaenzungen[] = {
    // Error 84: a file that includes itself, directly or through others.
    {1, "Rekursives #include der Datei ", "Recursive #include of the file "},
    // Error 84 too: an #include chain deeper than the reader's limit.
    {1, "#include zu tief verschachtelt (höchstens 100 Dateien): ", "#include nested too deeply (at most 100 files): "},
    // Error 80: #break_if_older_version without a version number.
    {1, "#break_if_older_version erwartet eine Versionsnummer", "#break_if_older_version expects a version number"},
    // Status 4: a statement nested deeper than the grammar's limit.
    {1, "Anweisung zu tief verschachtelt: höchstens 200 Ebenen aus Klammern, Funktionsaufrufen und if-Anweisungen",
     "Statement nested too deeply: at most 200 levels of parentheses, function calls and if statements"},
    // Error 36: a variable defined through itself.
    {1, "Zirkuläre Definition der Variable", "Circular definition of the variable"},
    // Input files that are no readable regular file within the size limit (status 2).
    {3, "\" ist ein Verzeichnis, keine Datei", "\" is a directory, not a file"},
    {3, "\" ist keine gewöhnliche Datei", "\" is not a regular file"},
    {3, "\" kann nicht gelesen werden", "\" cannot be read"},
    {3, "\" ist zu groß: alle gelesenen Dateien zusammen höchstens 16 MiB",
     "\" is too large: all files read together at most 16 MiB"},
    {3, "\" hat zu viele Zeilen: alle gelesenen Dateien zusammen höchstens 1000000 Zeilen",
     "\" has too many lines: all files read together at most 1000000 lines"},
    // An output file that was opened but could not be written (status 8).
    {3, " konnte nicht geschrieben werden", " could not be written"},
    // The --streamout log of a run that ended before it could be opened
    // safely: the console got its text instead.
    {3, " wurde nicht geschrieben", " has not been written"},
    // The console or the --streamout file lost text (status 8).
    {2, "Die Konsolenausgabe ist fehlgeschlagen, Meldungen gingen verloren",
     "Writing the console output failed, messages were lost"},
    // Error 26: an output that is also an input or another output of the run.
    {2, "Ausgabedatei von ", "Output file of "},
    {2, " ist zugleich Eingabedatei von ", " is also the input file of "},
    {2, " ist zugleich Ausgabedatei von ", " is also the output file of "},
    {2, " ist zugleich die Standardausgabe", " is also the standard output"},
    {2, " ist zugleich die Standardfehlerausgabe", " is also the standard error"},
    // Error 18: a NUL byte in a file name of a section or an #include, or
    // in a [MailConf] or [FTP] entry.
    {2, "NUL-Zeichen in ", "NUL character in "},
    // Location values outside the location check (errors 38 and 25).
    {2, "Längengrad -180..180 und Breitengrad -90..90 erwartet", "Longitude -180..180 and latitude -90..90 expected"},
    {2, "-l [--location] erwartet Längengrad -180..180 und Breitengrad -90..90",
     "-l [--location] expects longitude -180..180 and latitude -90..90"},
    // Section prefix of a non-numeric [FTP] entry (error 18).
    {2, " Sektion [FTP]: ", " Section [FTP]: "},
    // A row of the ETS export with a NUL byte (status 9).
    {1, "NUL-Zeichen im ETS-Export in Zeile", "NUL character in the ETS export in line"},
    // A group address imported twice from the ETS export (status 3).
    {1, "Doppelte Eib-Variablendefinition von", "EIB variable definition is not unique"},
    // The warning of an ETS row whose type gives no length; its row stands
    // in the syntax catalogue, the warning asks the runtime one.
    {4, "Warnung: Import einer Adresse nicht möglich", "Warning: Import of an address is not possible"},
    // Error 111: the group-address field of a [ModBusTCP] line.
    {2, "\n  Eib-Adresse erwartet", "\n  EIB address expected"},
    // Error 43: a function macro whose expansion calls it again without end.
    {5, "Makros zu tief verschachtelt, ruft sich das Makro selbst auf? Maximale Tiefe: ",
     "Macros nested too deeply, does the macro call itself? Maximum depth: "},
    // Error 37: generated text beyond its budget, and too many rounds of
    // macro-generated "#addto [Macros]" blocks.
    {2, "Zu viel erzeugter Text: Makros, #addto und #include erzeugen zusammen höchstens 16 MiB. #include der Datei ",
     "Too much generated text: macros, #addto and #include generate at most 16 MiB together. #include of the file "},
    {2, "Zu viel erzeugter Text: Makros, #addto und #include erzeugen zusammen höchstens 16 MiB. Makro ",
     "Too much generated text: macros, #addto and #include generate at most 16 MiB together. Macro "},
    {2, "Zu viele Runden #addto [Macros]: Makros erzeugen höchstens 100 Blöcke #addto [Macros]. ",
     "Too many rounds of #addto [Macros]: macros generate at most 100 #addto [Macros] blocks. "},
    // Status 4: a [Macros] call whose "$" text is not closed, in the words
    // of the web compiler's reason.
    {5, "Text ohne schließendes $-Zeichen", "Text without closing $ sign"},
    // Status 4: why the grammar stopped in a web line.
    {6, "Text ohne schließendes $-Zeichen", "Text without closing $ sign"},
    {6, "Verschachtelte Klammern sind im WebInterface nicht erlaubt",
     "Nested brackets are not allowed in the web interface"},
    // Error 116: the line of a page declared a second time.
    {6, "in Zeile:", "in line:"},
    // Error 60: a web page whose elements reach below the last grid row.
    {6, "Maximale Anzahl Zeilen des WebInterfaces: 100 Zeilen", "The number of rows of a web page is limited to 100."},
    // Status 8 of a writer handed a stream that no opener prepared: no file name.
    {3, "Datei", "File"},
    // Error 61: a bad --interface or --interface-nat value. The options are
    // handled before --language, so these show in German; the rows keep
    // every key of the user catalogue translated.
    {2, "-f [--interface] erwartet IP Adresse in der Syntax NNN.NNN.NNN.NNN mit (NNN=0..255), gefolgt von optionalem "
        "[:Portnummer] ",
     "-f [--interface] expects IP address in the syntax NNN.NNN.NNN.NNN with (NNN=0..255), followed by an optional "
     "[:port number] "},
    {2, "-f [--interface-nat] erwartet IP Adresse in der Syntax NNN.NNN.NNN.NNN (NNN=0..255), gefolgt von optionalem "
        "[:Portnummer] ",
     "-f [--interface-nat] expects IP address in the syntax NNN.NNN.NNN.NNN (NNN=0..255), followed by an optional "
     "[:port number] "},
    // Error 117: two web elements on one grid cell.
    {6, "Konfiguration des WebInterface beim Überlappen nicht möglich",
     "Configuration of the webinterface is not possible with overlapping elements"},
    // Error 54: the chart argument of a time chart.
    {6, "Das Chart-Argument ist nicht vorhanden oder ungültig.", "The chart argument is missing or invalid."},
    // Error 53: the element limit of a page.
    {6, "Maximal 127 Elemente bei Nutzung des eingebauten WebInterfaces möglich",
     "Maximum number of elements when using internal webserver is 127"},
    // Error 52: the byte limits of links, slider units and labels.
    {6, "Maximale Länge des eingebauten WebInterfaces: 2048 Bytes",
     "Maximum string length for integrated webinterface is 2048 bytes."},
    {6, "Maximale Länge der Slidereinheit: 3 Bytes", "Maximum string length for slider unit is 3 bytes."},
    {6, "Maximale Länge der Beschriftung: 127 Bytes", "Maximum string length for a label is 127 bytes."},
    {6, "Maximale Länge der Beschriftung: 31 Bytes", "Maximum string length for a label is 31 bytes."},
    // Error 62: a value argument that names no constant.
    {6, "Variable unbekannt oder keine konstante Initialisierung", "Variable unknown or not initialized as a constant"},
};
// Computed the same way as kuVarianten, from the array's own size. It counts 46 entries at present
// and changes by itself whenever rows are added to or removed from kaErgaenzungen.
const std::size_t kuErgaenzungen = sizeof(kaErgaenzungen) / sizeof(kaErgaenzungen[0]);

}  // namespace NMeldungenIntern
