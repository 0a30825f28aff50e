// The signature rows of every built-in function, operator and internal kind,
// in the order the table is built.
//
// Columns of an own row: kind id, name, result rule, argument rule, count,
// return type, parameter types, and 1 for a limited row. A copy row names
// its source kind first; a rule row gives a new argument rule to a row that
// was just copied. A copy always follows the complete row it copies.
//
// Result rules: 6..9 the type of argument 1..4 (count checked); 11 the
// declared return type; 12 no type, arguments get their declared types;
// 13 the declared return type, arguments get their declared types; 14 no
// type. Argument rules: 1 arguments agree; 2 float and agree; 3 numeric and
// agree; 4 numeric or string and agree; 17 unsigned then s08; 18 agree and
// integer; 12, 13, 14 nothing.

#include "types/signatures.h"

namespace NEibHelferInternals {

// The one-letter alias keeps each row on one line. In a count column it means the row sets no
// count, as in the "gaimage" row; in an argument-rule column it means the row sets no argument
// rule, as in the "blackout" and "devicenr" rows.
constexpr int K = kiKeine;

// The array is declared extern constexpr so that it keeps the external linkage of the header's
// unsized extern declaration and stays a constant expression for the static_assert below. Rows are
// entered in order, so a copy takes the state of its source at that point. Trace: "and" (16) gets
// result rule 6, argument rule 1 and count -2. The copy to 24 then gets rule 3, and the copy of 24
// to 23 gets rule 4. Kind 72 is copied from 24 afterwards, so it keeps argument rule 3 and count
// -2, not rule 4. The limit flag 1 caps the count: "base64encode" with count -1 and parameters
// "c1400 u16" takes one or two arguments.
extern constexpr SSignaturZeile kaSignaturZeilen[] = {
    // ---- Operators, gates and internal kinds
    sfnEigen(16, "and &&", 6, 1, -2, "any", "any any"),
    sfnKopie(16, 17, "or ||"),
    sfnKopie(16, 73, "xor"),
    sfnKopie(16, 24, "* mult"),
    sfnRegel(24, "* mult", 3),
    sfnKopie(24, 23, "+ add"),
    sfnRegel(23, "+ add", 4),
    sfnKopie(24, 72, "- (binary)"),
    sfnEigen(18, "==", 11, 1, 2, "b01", ""),
    sfnKopie(18, 28, "!="),
    sfnKopie(18, 19, ">"),
    sfnRegel(19, ">", 3),
    sfnKopie(19, 20, ">= =>"),
    sfnKopie(19, 21, "<"),
    sfnKopie(19, 22, "<= =<"),
    sfnEigen(25, "if gate", 13, 14, 1, "b01", "b01"),
    sfnKopie(25, 47, "else gate"),
    sfnEigen(26, "comobject", 6, 1, -1, "any", ""),
    sfnEigen(6, "constant object", 14, 14, 0, "any", ""),
    sfnEigen(15, "message-output companion", 14, 14, 1, "any", "any"),
    sfnEigen(129, "readknx", 13, 14, 2, "c1400", "u16 c1400"),
    sfnEigen(51, "group-address variable", 14, 14, 0, "any", ""),
    sfnEigen(216, "KNX Secure device", 14, 14, 0, "u16", ""),
    sfnEigen(14, "input", 14, 14, 1, "any", "any"),
    sfnEigen(0xfffd, "address", 12, 14, 1, "u16", "any"),
    sfnEigen(0xfffc, "getaddress", 11, 14, 1, "u16", "any"),
    sfnEigen(44, "read", 11, 14, 1, "none", "any"),

    // ---- Flash, bus, encoding and hash functions
    sfnEigen(127, "readflash", 13, 12, 2, "b01", "any u16"),
    sfnEigen(199, "readflashvar", 13, 12, 1, "b01", "any"),
    sfnEigen(126, "writeflash", 13, 12, 2, "b01", "any u16"),
    sfnEigen(198, "writeflashvar", 13, 12, 1, "b01", "any"),
    sfnEigen(128, "stringformat", 11, 14, -4, "c1400", "any u08 u08 u08 u08 u08"),
    sfnEigen(46, "write", 11, 1, 2, "none", "any any"),
    sfnEigen(45, "writeresponse", 11, 1, 2, "none", "any any"),
    sfnEigen(134, "gaimage", 11, 14, K, "c1400", "u16"),
    sfnEigen(86, "hysteresis", 11, 3, 3, "b01", "any any any"),
    sfnEigen(31, "eibtelegramm", 14, 12, -4, "u08",
             "u16 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08 u08"),
    sfnEigen(181, "encode", 13, 12, 3, "c1400", "c1400 c14 c14"),
    sfnEigen(188, "urlencode", 13, 12, 3, "c1400", "c1400 c14 c14"),
    sfnEigen(193, "urldecode", 13, 12, 3, "c1400", "c1400 c14 c14"),
    sfnEigen(217, "base64encode", 13, 12, -1, "c1400", "c1400 u16", 1),
    sfnEigen(219, "pem", 13, 12, 1, "c1400", "c1400"),
    sfnEigen(218, "base64decode", 13, 12, -1, "c1400", "c1400 u16", 1),
    sfnEigen(203, "htmlentitydecode", 13, 12, 3, "c1400", "c1400 c14 c14"),
    sfnEigen(204, "htmlentityencode", 13, 12, 3, "c1400", "c1400 c14 c14"),
    sfnEigen(189, "md5sum", 6, 12, 1, "c1400", "c1400"),
    sfnEigen(208, "hash", 13, 12, -2, "c1400", "u08 c1400 u16", 1),
    sfnEigen(183, "nimboramaster", 13, 12, 1, "none", "u64"),
    sfnEigen(49, "debug", 13, 14, 1, "none", "b01"),

    // ---- String, scene, timer, event and arithmetic functions
    sfnEigen(92, "stringcast", 7, 14, 3, "any", "c1400 any u16"),
    sfnEigen(124, "stringset", 13, 13, 3, "b01", "c1400 any u16"),
    sfnEigen(209, "toupper", 13, 12, 1, "c1400", "c1400"),
    sfnEigen(210, "tolower", 13, 12, 1, "c1400", "c1400"),
    sfnEigen(50, "scene", 13, 13, -1, "b24", "u08 u08"),
    sfnEigen(54, "storescene", 13, 14, 2, "none", "u08 u08"),
    sfnKopie(54, 55, "callscene"),
    sfnEigen(149, "presetscene", 13, 13, -3, "b01", "u08 u08 b01 any"),
    // The timers carry hidden arguments added by the evaluator; the count 5
    // only refuses arguments beyond the four declared ones.
    sfnEigen(79, "delay", 13, 13, 5, "b01", "b01 u64 u64 b01"),
    sfnEigen(136, "after", 13, 13, 5, "b01", "b01 u64 u64 b01"),
    sfnEigen(0xfffa, "delayc", 13, 13, 5, "b01", "b01 u64 u64 b01"),
    sfnEigen(0xfff9, "afterc", 13, 13, 5, "b01", "b01 u64 u64 b01"),
    sfnEigen(57, "cycle", 13, 13, 3, "b01", "u08 u08 u64"),
    sfnEigen(56, "change", 13, 14, 1, "b01", "any"),
    sfnEigen(60, "event", 13, 14, 1, "b01", "any"),
    sfnEigen(150, "elog", 13, 14, 0, "c1400", ""),
    sfnEigen(151, "elognum", 13, 14, 0, "u16", ""),
    sfnEigen(187, "getganame", 13, 12, 2, "c1400", "any c14"),
    sfnEigen(190, "processingtime", 13, 12, 0, "u16", ""),
    sfnEigen(144, "readrawknx", 13, 13, 7, "c1400", "u08 u16 u16 b01 u08 u08 c1400"),
    sfnEigen(137, "eventread", 13, 14, 1, "b01", "any"),
    sfnEigen(139, "eventwrite", 13, 14, 1, "b01", "any"),
    sfnEigen(138, "eventresponse", 13, 14, 1, "b01", "any"),
    sfnEigen(29, "- (prefix)", 6, 3, 1, "any", ""),
    sfnEigen(235, "blackout", 11, K, 0, "b01", ""),
    sfnEigen(65, "abs", 6, 3, 1, "any", ""),
    sfnEigen(89, "mod", 6, 18, 2, "any", "any any"),
    sfnEigen(173, "shift", 6, 17, 2, "any", "any s08"),
    sfnEigen(90, "floor", 6, 2, 1, "any", "any"),
    sfnEigen(91, "ceil", 6, 2, 1, "any", "any"),

    // ---- Time, clock, MQTT, VPN and sun functions
    sfnEigen(9, "wtime htime mtime stime", 13, 13, -2, "b01", "u08 u08 u08 u08"),
    sfnEigen(10, "cwtime chtime cmtime cstime", 13, 13, -2, "b01", "u08 u08 u08 u08"),
    sfnEigen(11, "date month day", 13, 13, -2, "b01", "u08 u08 u08"),
    sfnEigen(106, "dayofweek", 13, 13, 0, "u08", ""),
    sfnKopie(106, 119, "hour"),
    sfnKopie(106, 121, "second"),
    sfnKopie(106, 120, "minute"),
    sfnEigen(116, "changehour", 13, 14, 1, "none", "u08"),
    sfnKopie(116, 117, "changeminute"),
    sfnKopie(116, 118, "changesecond"),
    sfnEigen(61, "assignment in a branch", 13, 1, 2, "none", "any any"),
    sfnEigen(222, "startmqttbroker", 13, 13, 4, "u08", "u16 b01 c1400 c1400"),
    sfnEigen(223, "stopmqttbroker", 13, 14, 0, "any", ""),
    sfnEigen(224, "mqttclient", 13, 12, 9, "u08",
             "c1400 u16 b01 c1400 c1400 b01 c1400 c1400 c1400"),
    sfnEigen(225, "subscribemqtt", 13, 13, -4, "u08", "u08 c1400 u08 any c1400", 1),
    sfnEigen(226, "unsubscribemqtt", 13, 13, 3, "u08", "u08 c1400 any"),
    sfnEigen(227, "publishmqtt", 13, 14, 6, "u08", "u08 c1400 u08 b01 any u16"),
    sfnEigen(130, "startvpn", 11, 14, 0, "b01", ""),
    sfnEigen(131, "stopvpn", 11, 14, 0, "b01", ""),
    sfnEigen(132, "openvpnuser", 11, 14, 1, "b01", "c1400"),
    sfnEigen(133, "closevpnuser", 11, 14, 1, "b01", ""),
    sfnEigen(194, "getvpnusers", 11, 14, 0, "c1400", ""),
    sfnEigen(195, "sendprowl", 13, 14, 5, "s32", "c1400 s32 c1400 c1400 c1400"),
    sfnEigen(13, "sun", 11, 14, 3, "b01", "u08 u08 u08"),
    sfnEigen(161, "presun", 11, 13, 2, "b01", "u08 u08"),
    sfnEigen(152, "utctime", 11, 14, 0, "u64", ""),
    sfnEigen(162, "utcconvert", 11, 14, 1, "c1400", "u64"),
    sfnEigen(191, "localtimeconvert", 11, 14, 1, "c1400", "u64"),
    sfnEigen(196, "difftime", 11, 14, 0, "s64", ""),
    sfnEigen(163, "utc", 11, 14, 1, "u64", "c1400"),
    sfnEigen(192, "localtime", 11, 14, 1, "u64", "c1400"),
    sfnEigen(8, "resetrs232", 11, 14, 0, "b01", ""),
    sfnEigen(107, "sunrisehour", 11, 14, 0, "u08", ""),
    sfnEigen(108, "sunriseminute", 11, 14, 0, "u08", ""),
    sfnEigen(109, "sunsethour", 11, 14, 0, "u08", ""),
    sfnEigen(110, "sunsetminute", 11, 14, 0, "u08", ""),

    // ---- Maths, clock and date, string, UDP and serial functions
    sfnEigen(27, "! (prefix)", 6, 14, 1, "any", "any"),
    sfnEigen(111, "sleep", 13, 14, 1, "any", "b01"),
    sfnEigen(30, "convert", 7, 14, 2, "any", "any any"),
    sfnEigen(52, "pow", 13, 13, 2, "f32", "f32 f32"),
    sfnEigen(53, "log", 13, 13, 2, "f32", "f32 f32"),
    sfnEigen(62, "sin", 13, 13, 1, "f32", "f32"),
    sfnKopie(62, 69, "asin"),
    sfnKopie(62, 63, "cos"),
    sfnKopie(62, 70, "acos"),
    sfnKopie(62, 68, "sqrt"),
    sfnKopie(62, 67, "tan"),
    sfnKopie(62, 71, "atan"),
    sfnEigen(66, "exp", 13, 13, 1, "f32", "f32"),
    sfnEigen(64, "systemstart", 11, 14, 0, "b01", ""),
    sfnEigen(240, "ready", 11, 14, 0, "b01", ""),
    sfnEigen(32, "extractuserdata", 13, 12, 2, "u08", "any u08"),
    sfnEigen(34, "settime", 11, 14, 0, "t24", ""),
    sfnEigen(33, "gettime", 13, 12, 1, "none", "t24"),
    sfnEigen(36, "setdate", 11, 14, 0, "d24", ""),
    sfnEigen(35, "getdate", 13, 12, 1, "none", "d24"),
    sfnEigen(201, "eastermonth", 13, 12, 1, "u08", "s16"),
    sfnEigen(202, "easterday", 13, 12, 1, "u08", "s16"),
    sfnEigen(37, "gettimedate", 13, 12, 1, "none", "y64"),
    sfnEigen(38, "settimedate", 11, 14, 0, "y64", ""),
    sfnEigen(40, "min", 6, 3, -2, "any", ""),
    sfnKopie(40, 41, "max"),
    sfnKopie(40, 42, "average"),
    sfnKopie(40, 43, "/ div division"),
    sfnEigen(74, "split", 13, 12, 3, "c1400", "c1400 u16 u16"),
    sfnEigen(75, "find", 13, 12, 3, "u16", "c1400 c1400 u16"),
    sfnEigen(239, "replace", 13, 12, 4, "c1400", "c1400 c1400 c1400 u16"),
    sfnEigen(197, "tostring", 13, 12, -1, "c1400", "u08 u08"),
    sfnEigen(87, "size", 13, 12, -1, "u16", "c1400 c14", 1),
    sfnEigen(157, "capacity", 13, 12, 1, "u16", "c1400"),
    sfnEigen(76, "readudp", 13, 14, -2, "b01", "u16 u32 any any"),
    sfnEigen(77, "sendudp", 13, 14, -2, "none", "u16 u32 any any"),
    sfnEigen(141, "sendudparray", 13, 14, 4, "none", "u16 u32 c1400 u16"),
    sfnEigen(122, "readrs232", 13, 14, -1, "b01", "c1400 u16"),
    sfnEigen(123, "sendrs232", 11, 14, -1, "none", "any"),

    // ---- TCP, FTP, Modbus and time-buffer functions
    sfnEigen(114, "connecttcp", 13, 14, 2, "u08", "u16 u32"),
    sfnEigen(142, "ping", 13, 14, 1, "u08", "u32"),
    sfnEigen(143, "devicenr", 13, K, 0, "u32", ""),
    sfnEigen(115, "closetcp", 13, 14, 2, "u08", "u16 u32"),
    sfnEigen(112, "readtcp", 13, 14, -3, "b01", "u16 u32 any any"),
    sfnEigen(113, "sendtcp", 13, 14, -3, "none", "u16 u32 any any"),
    sfnEigen(140, "sendtcparray", 13, 14, 4, "none", "u16 u32 c1400 u16"),
    sfnEigen(158, "ftpconfig", 13, 12, 5, "u08", "c1400 c1400 c1400 c1400 u32"),
    sfnEigen(159, "sendftp", 13, 12, -2, "u08", "u08 c1400 c1400"),
    sfnEigen(160, "flushftp", 13, 12, 1, "u08", "u08"),
    sfnEigen(174, "ftpstate", 13, 12, 1, "u08", "u08"),
    sfnEigen(176, "ftpbuffer", 13, 12, 1, "u16", "u08"),
    sfnEigen(175, "ftptimeout", 13, 12, 1, "u32", "u08"),
    sfnEigen(211, "modbusmaster", 13, 12, 4, "u08", "c1400 u16 u32 u08"),
    sfnEigen(228, "modbusmastertimings", 13, 12, 4, "u08", "u08 u16 u16 u16"),
    sfnEigen(212, "modbusslave", 13, 12, 5, "u08", "u08 u16 any u08 u08"),
    sfnEigen(213, "readmodbus", 13, 13, -6, "u08", "u08 u08 u16 any u08 u08 u08", 1),
    sfnEigen(214, "writemodbus", 13, 13, -6, "u08", "u08 u08 u16 any u08 u08 u08", 1),
    sfnEigen(215, "expect", 13, 14, 4, "u08", "u08 any any c1400"),
    sfnEigen(164, "timebufferconfig", 13, 12, 4, "u08", "u08 u08 u16 any"),
    sfnEigen(165, "timebufferadd", 13, 12, 2, "u08", "u08 any"),
    sfnEigen(166, "timebufferstore", 13, 12, 1, "u08", "u08"),
    sfnEigen(167, "timebufferread", 13, 12, 1, "u08", "u08"),
    sfnEigen(169, "timebuffersize", 13, 12, 1, "u16", "u08"),
    // Count 3 with four declared parameters: the fourth is still typed.
    sfnEigen(168, "timebuffervalue", 13, 12, 3, "u08", "u08 u64 any u64"),
    sfnEigen(200, "timebufferclear", 13, 12, 1, "u08", "u08"),

    // ---- Chart buffers and web elements
    sfnEigen(170, "mtimechartpos", 13, 12, 5, "none", "u08 u08 u08 u16 u16"),
    sfnEigen(171, "mtimechart", 13, 12, 5, "none", "u08 u08 u08 u64 u64"),
    sfnEigen(236, "historybufferconfig", 13, 12, 5, "u08", "u08 u08 u08 any b01"),
    sfnEigen(237, "historybufferclear", 13, 12, 1, "u08", "u08"),
    sfnEigen(85, "random", 13, 14, 1, "u32", "u32"),
    sfnEigen(83, "webbutton button", 13, 14, 1, "u08", "u08"),
    sfnEigen(103, "webpinput", 13, 13, 2, "c1400", "u08 u08"),
    sfnEigen(95, "webinput", 13, 13, 1, "c1400", "u08"),
    sfnEigen(98, "pbutton", 13, 14, 2, "u08", "u08 u08"),
    sfnEigen(93, "mbutton", 13, 14, 2, "u08", "u08 u08"),
    sfnEigen(101, "mpbutton", 13, 14, 3, "u08", "u08 u08 u08"),
    sfnEigen(96, "getslider", 13, 14, 1, "u08", "u08"),
    sfnEigen(97, "setslider", 13, 14, 4, "none", "u08 u08 u08 u08"),
    sfnEigen(104, "getpslider", 13, 14, 2, "u08", "u08 u08"),
    sfnEigen(105, "setpslider", 13, 14, 5, "none", "u08 u08 u08 u08 u08"),
    sfnEigen(145, "geteslider", 13, 14, 1, "f32", "u08"),
    sfnEigen(146, "seteslider", 13, 14, 4, "none", "u08 f32 u08 u08"),
    sfnEigen(147, "getpeslider", 13, 14, 2, "f32", "u08 u08"),
    sfnEigen(148, "setpeslider", 13, 14, 5, "none", "u08 f32 u08 u08 u08"),
    sfnEigen(84, "webdisplay display", 13, 14, -5, "none", "u08 any u08 u08 u08 u08"),
    sfnEigen(177, "weboutput", 13, 14, 2, "none", "u08 c1400"),
    sfnEigen(154, "plink", 13, 14, 6, "none", "u08 c1400 u08 u08 u08 u08"),
    // Count 5 with six declared parameters: the sixth is still typed.
    sfnEigen(155, "link", 13, 14, 5, "none", "u08 c1400 u08 u08 u08 c1400"),
    sfnEigen(156, "picture", 13, 14, 4, "none", "u08 c1400 u08 c1400"),
    sfnEigen(99, "pdisplay", 13, 14, -6, "none", "u08 any u08 u08 u08 u08 u08"),

    // ---- Web charts, network services and parsers
    sfnEigen(88, "webchart chart", 13, 14, 4, "u08", "u08 u08 c14 c14"),
    sfnEigen(100, "pchart", 13, 14, 5, "u08", "u08 u08 c14 c14 u08"),
    sfnEigen(94, "mchart", 13, 14, 4, "u08", "u08 f16 f16 u08"),
    sfnEigen(102, "mpchart", 13, 14, 5, "u08", "u08 f16 f16 u08 u08"),
    sfnEigen(78, "resolve", 13, 12, 1, "u32", "c1400"),
    sfnEigen(125, "eval", 6, 14, 1, "any", "any"),
    sfnEigen(82, "sendmail", 13, 12, 3, "u08", "c1400 c1400 c1400"),
    sfnEigen(135, "sendhtmlmail", 13, 12, 3, "u08", "c1400 c1400 c1400"),
    sfnEigen(81, "azimuth", 11, 14, 0, "f32", "any"),
    sfnEigen(80, "elevation", 11, 14, 0, "f32", "any"),
    sfnEigen(205, "httprequest", 13, 13, 11, "u08",
             "u08 c1400 c1400 c1400 c1400 b01 u08 u08 u16 c1400 c1400"),
    sfnEigen(220, "httpapi", 13, 13, 2, "u08", "c1400 c1400"),
    sfnEigen(232, "doorbird", 13, 13, 4, "u08", "c1400 c1400 c1400 c1400"),
    sfnEigen(233, "rtsp", 13, 13, 4, "u08", "c1400 c1400 u08 b01"),
    sfnEigen(234, "webtts", 13, 13, 4, "none", "c1400 c1400 c1400 c1400"),
    sfnEigen(229, "httpdownload", 13, 13, 14, "u08",
             "u08 c1400 c1400 c1400 c1400 b01 u08 u08 c1400 u32 u16 c1400 u32 u32"),
    sfnEigen(230, "webdialog", 13, 13, 6, "none", "c1400 u08 u08 c1400 c1400 c1400"),
    sfnEigen(206, "parsexml", 13, 13, 3, "c1400", "c1400 c1400 c1400"),
    sfnEigen(207, "parsejson", 13, 13, 3, "c1400", "c1400 c1400 c1400"),
    sfnEigen(231, "queuelength", 13, 13, 1, "u32", "u08"),
};

// The count is defined here, where the array is complete, because other files see only the unsized
// declaration and cannot apply sizeof to it. The extern keeps the constant visible to them, since
// a namespace-scope const would otherwise have internal linkage. With the rows above, the division
// yields the number of sfnEigen, sfnKopie and sfnRegel entries together.
extern const std::size_t kuSignaturZeilen = sizeof(kaSignaturZeilen) / sizeof(kaSignaturZeilen[0]);

namespace {

// A row's own types are keywords; a copy or rule row refers to a kind that
// already has a complete row above it.
constexpr bool bfnZeilenGueltig() {
  // The count is taken again from the array itself, which is complete in this file, so the check
  // needs nothing beyond the array.
  const std::size_t uAnzahl = sizeof(kaSignaturZeilen) / sizeof(kaSignaturZeilen[0]);
  // Rows are checked in table order, the same order the table is built. A row may therefore rely
  // only on rows at smaller positions.
  for (std::size_t u = 0; u < uAnzahl; ++u) {
    // The row is taken by reference into the constexpr array, so no copy is made during constant
    // evaluation.
    const SSignaturZeile& z = kaSignaturZeilen[u];
    // Only an own row carries type text. Copy and rule rows hold empty strings there, so they are
    // checked for their reference instead.
    if (z.eArt == eZeileEigen) {
      // The return text must hold exactly one keyword, such as "c1400", "any" or "none". The
      // parameter text may hold 0 to 64. An empty parameter text counts zero words and passes,
      // because the first zfnTypWort call already returns nullptr. A word fails when its first
      // letter is no calc letter or its rest is no bit code, for example "c1400 u16" passes with
      // two words.
      if (!bfnTypenGueltig(z.kstRueckgabe, 1, 1) || !bfnTypenGueltig(z.kstParameter, 0, 64))
        return false;
      // An own row is complete by itself, so it needs no earlier row and skips the reference
      // search.
      continue;
    }
    // A copy needs its source kind to exist already. A rule row changes its own kind, so that kind
    // must exist already. For example, sfnRegel(24, "* mult", 3) looks for kind 24, which is the
    // target of the copy sfnKopie(16, 24) just above it.
    const int iVorher = z.eArt == eZeileKopie ? z.iQuelle : z.iArt;
    // This is the search result for the kind in iVorher, false until an earlier row makes that
    // kind.
    bool bGefunden = false;
    // Only earlier rows are searched, and the loop stops at the first match. Own rows and copy
    // rows both count as making a row, because a copy's iArt is its target kind. Rule rows never
    // count, since they only change a row that must already be there. Each copy was itself checked
    // when it was reached, so every accepted reference leads back through earlier rows to an own
    // row. For example, "<" (21) copies 19, 19 copies 18, and 18 is an own row.
    for (std::size_t v = 0; v < u && !bGefunden; ++v)
      bGefunden = kaSignaturZeilen[v].eArt != eZeileRegel && kaSignaturZeilen[v].iArt == iVorher;
    // A reference to a kind that no earlier own or copy row made fails the whole table. The
    // static_assert below then stops compilation.
    if (!bGefunden) return false;
  }
  // Every row has passed: the type keywords are valid and every reference points backwards.
  return true;
}

// The table is checked during compilation, so a mistyped keyword or a copy placed above its source
// stops the build. The fault is then never left for the loader to meet when it fills the table at
// run time.
static_assert(bfnZeilenGueltig(), "a signature row holds a bad type keyword or refers to a later row");

}  // namespace

}  // namespace NEibHelferInternals
