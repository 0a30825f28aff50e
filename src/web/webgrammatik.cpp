// The grammar of one line of the [WebServer] section. It builds nothing:
// semantic actions run while it matches and keep their results in the web
// compiler's state. White space is skipped before every item (also between
// the characters of numbers, names and texts, where it becomes part of the
// text an action receives); keywords match without regard to case.
#include "base/parserbibliothek.h"

#include "web/webintern.h"

namespace NWebIntern {

namespace {
using namespace boost::spirit::classic;

// A keyword of the web language, matched against the lower-cased input.
inline auto kw(const std::string& stKeyword) { return as_lower_d[str_p(stKeyword.c_str())]; }
}  // namespace

// The line grammar, whose rules live in its definition; an object is made by pfnNeueGrammatik,
// released by vfnGrammatikFreigeben and passed to sfnParseZeile for each line.
struct SWebParser : public grammar<SWebParser> {
  template <typename ScannerT>
  struct definition {
    using TRegel = rule<ScannerT>;

    // Statements of a line.
    TRegel rStart, rAnweisungen, rAnweisung, rKommentar;
    // Rules refer to each other by reference, so a rule such as rLine can use rLineArg before the
    // constructor assigns it.
    TRegel rLine, rResponsive, rTitlebarlogo, rNavlogo, rHeader, rFooter, rPage, rPageArg, rDesign, rDesignArg,
        rZoom, rFastInit, rUser, rUserArg, rTimeChartColor, rCompact;
    // Elements.
    TRegel rElement, rEmpty, rButton, rShifter, rNone, rChart, rSlider, rMulti, rMshifter, rPicture, rLink,
        rLinkInt, rMchart, rpButton, rpShifter, rpChart, rpSlider, rpMulti, rpMshifter, rpMchart, rFrame, rDFrame,
        reSlider, rpeSlider, rMTimeChart, rHistoryChart, rpInput, rInput, rOutput;
    // Arguments, style lists, texts and values.
    TRegel rArg, rArg40, rLineArg, rArgOptionalLine, rStil, rStil3, rStilDiagramm, rStilInput, rLabelListe,
        rMchartStil, rMchartGrafen, rMchartGraf, rPictureLink, rOutputStil;
    TRegel rText, rTextDefault, rTextLen, rTextLine, rTextSlider, rTextSliderLabel, rTextLinkInt, rTextLabel31;
    TRegel rName, rValf16, rValf32, rVal8, rVal16, rVal04, rMTimeChartSize, rMTimeChartTyp, rMTimeChartAxis,
        rHistoryBufferSize, rMTimeGraf, rHistoryGraf;

    // The definition is built on the first parse with this grammar object and reused afterwards,
    // so a grammar object kept for a whole page builds its rules only once.
    explicit definition(SWebParser const&) {
      rKommentar = comment_p("//") | comment_p("/*", "*/");
      // A line that begins with a comment takes the first branch; a comment after statements is
      // matched inside rAnweisung, where no action runs for it.
      rStart = rKommentar[&vfnKommentar] | rAnweisungen;
      rAnweisungen = *rAnweisung;
      // Alternatives are tried in this order and the first that matches wins; an action that ran
      // inside a failed alternative is not undone. vfnElement runs only after a whole element has
      // matched.
      rAnweisung = rLine | rResponsive | rTitlebarlogo | rNavlogo | rHeader | rFooter | rPage | rDesign | rZoom |
                   rKommentar | rFastInit | rUser | rTimeChartColor | rCompact | rElement[&vfnElement];

      // Line-level statements.
      rLine = kw(kstLine)[&vfnLine] >>
              !((rLineArg >> rTextLine[&vfnLineSort]) | rTextLine[&vfnLineSort] | rArgOptionalLine);
      rResponsive = kw(kstResponsive)[&vfnResponsive] >> rArg;
      // The logo link may be empty, while header and footer need at least one character that is
      // not "$".
      rTitlebarlogo =
          kw(kstTitlebarlogo)[&vfnTitlebarlogo] >> rArg >> !confix_p('$', (*anychar_p)[&vfnWebLink2048], '$');
      rNavlogo = kw(kstNavlogo)[&vfnNavlogo] >> rArg >> !confix_p('$', (*anychar_p)[&vfnWebLink2048], '$');
      rHeader = kw(kstHeader)[&vfnHeader] >> rArg >> !confix_p('$', (+(anychar_p - '$'))[&vfnWebLink], '$');
      rFooter = kw(kstFooter)[&vfnFooter] >> rArg >> !confix_p('$', (+(anychar_p - '$'))[&vfnWebLink], '$');
      rPageArg = confix_p('(', *anychar_p, ')')[&vfnPageArg];
      // Example: page(1)[$Home$,$Start$] gives vfnPageArg "(1)", vfnPageGruppe "[$Home$" and
      // vfnPageName "$Start$]"; each action receives its delimiters too.
      rPage = kw(kstPage)[&vfnPage] >> rPageArg >> confix_p("[$", *anychar_p, '$')[&vfnPageGruppe] >> ',' >>
              confix_p('$', *anychar_p, "$]")[&vfnPageName];
      // The format list is only tried after a link list has matched.
      rDesignArg = confix_p('$', +anychar_p, '$')[&vfnDesignArg] >>
                   !(confix_p("[$", (*anychar_p)[&vfnWebLink2048], "$]") >>
                     !confix_p("[$", (+anychar_p)[&vfnDesignFormat], "$]"));
      rDesign = kw(kstDesign)[&vfnDesign] >> rDesignArg;
      // There is no keyword action; vfnZoom gets the parentheses with the digits, for example
      // "(120)".
      rZoom = kw(kstZoom) >> confix_p('(', +digit_p, ')')[&vfnZoom];
      rFastInit = kw(kstFastInit)[&vfnFastInit];
      rUserArg = confix_p('[', +alnum_p, ']')[&vfnUserArg];
      // The optional bracket list after the name is passed to vfnUserArg with its brackets.
      rUser = kw(kstUser) >> confix_p('$', +alnum_p, '$')[&vfnUser] >> !rUserArg;
      // A colour is "#" and its hex digits with no blank skipped inside, so
      // that an element after it (button, chart ...) keeps its first letter.
      rTimeChartColor = kw(kstTimeChartColor)[&vfnTimeChartColor] >> (+digit_p)[&vfnTimeChartNum] >>
                        lexeme_d['#' >> (*xdigit_p)[&vfnTimeChartCol]];
      rCompact = kw(kstCompact) >> confix_p('(', +alnum_p, ')')[&vfnCompact];

      // Arguments.
      rArg = confix_p('(', *anychar_p, ')')[&vfnArg];
      // Same shape as rArg, but with its own action; the unprefixed element keywords take this
      // form, and the p forms and statements take rArg.
      rArg40 = confix_p('(', *anychar_p, ')')[&vfnArg40];
      rLineArg = confix_p('(', *anychar_p, ')')[&vfnLineArg];
      // Only letters and digits may stand inside; this is the third form after the line keyword,
      // tried when neither text form matched.
      rArgOptionalLine = confix_p('(', +alnum_p, ')')[&vfnArgOptionalLine];

      // Style lists.
      rStil = confix_p('[', +anychar_p, ']')[&vfnStil];
      rStil3 = confix_p('[', +anychar_p, ']')[&vfnStil3];
      rStilDiagramm = confix_p('[', +anychar_p, ']')[&vfnStilDiagramm];
      rStilInput = confix_p('[', +anychar_p, ']')[&vfnStilInput];
      // Each label's vfnTextLen runs as it is matched, and vfnLabelZaehlen runs after them with
      // the whole bracketed list.
      rLabelListe = confix_p('[', rTextLen >> *(',' >> rTextLen), ']')[&vfnLabelZaehlen];
      // The first part runs up to the comma and the second up to the closing bracket, so neither
      // part may itself hold that character.
      rMchartStil =
          confix_p('[', (+(anychar_p - ','))[&vfnStilMchart] >> ',' >> (+(anychar_p - ']'))[&vfnStilMchartGraf], ']');
      // The line style ends before ")" or ",", so the next graph or the closing parenthesis of
      // rMchart follows it.
      rMchartGraf = confix_p('$', *anychar_p, '$')[&vfnStilMchartLabel] >> ',' >>
                    (+(anychar_p - (ch_p(')') | ',')))[&vfnStilMchartLinie];
      rMchartGrafen = rMchartGraf >> *(',' >> rMchartGraf);
      rPictureLink = confix_p('$', *anychar_p, '$')[&vfnStilMchartLabel] >> ',' >> (+(anychar_p - ')'))[&vfnWebLink];
      // Both parts may be empty, so vfnOutputSize and vfnOutputIcon can receive an empty range.
      rOutputStil = confix_p('[', (*(alnum_p | '_'))[&vfnOutputSize] >> ',' >> (*(alnum_p | '_'))[&vfnOutputIcon], ']');

      // Texts between two dollars.
      rText = confix_p('$', *anychar_p, '$')[&vfnText];
      // These texts all have the same shape and may be empty; they differ only in the action that
      // checks and stores them.
      rTextDefault = confix_p('$', *anychar_p, '$')[&vfnTextDefault];
      rTextLen = confix_p('$', *anychar_p, '$')[&vfnTextLen];
      rTextLine = confix_p('$', *anychar_p, '$')[&vfnTextLine];
      rTextSlider = confix_p('$', *anychar_p, '$')[&vfnTextSlider];
      rTextSliderLabel = confix_p('$', *anychar_p, '$')[&vfnTextSliderLabel];
      rTextLinkInt = confix_p('$', *anychar_p, '$')[&vfnTextLinkInt];
      rTextLabel31 = confix_p('$', *anychar_p, '$')[&vfnTextLabel31];

      // Values: a number first, else a name.
      rName = +alpha_p >> *(alnum_p | '_');
      // The "f16" suffix lies outside the action, so "-2.5f16" passes "-2.5"; a value that begins
      // with a letter is passed as a name.
      rValf16 = ((!ch_p('-') >> +digit_p >> !ch_p('.') >> *digit_p)[&vfnValf16] >> !str_p("f16")) |
                rName[&vfnValf16];
      rValf32 = ((!ch_p('-') >> +digit_p >> !ch_p('.') >> *digit_p)[&vfnValf32] >> !str_p("f32")) |
                rName[&vfnValf32];
      // Here the suffix lies inside the action, so "12u08" is passed as written, suffix included.
      rVal8 = (+digit_p >> !str_p("u08"))[&vfnVal8] | rName[&vfnVal8];
      rVal16 = (+digit_p)[&vfnVal16] | rName[&vfnVal16];
      rVal04 = (+digit_p)[&vfnVal04] | rName[&vfnVal04];
      // These four accept empty text, so their actions may get first equal to last.
      rMTimeChartSize = (*(alnum_p | '_'))[&vfnMTimeChartSize];
      rMTimeChartTyp = (*(alnum_p | '_'))[&vfnMTimeChartTyp];
      rMTimeChartAxis = (*(alnum_p | '_'))[&vfnMTimeChartAxis];
      rHistoryBufferSize = (*(alnum_p | '_'))[&vfnHistoryBufferSize];

      // Elements, tried in this order.
      rEmpty = kw(kstEmpty)[&vfnEmptyLine];
      // rStil starts with "[" and rTextDefault with "$", so at most one branch can match; a button
      // with no style list gets vfnTextDefault.
      rButton = kw(kstButton)[&vfnButton] >> rArg40 >> longest_d[(rStil >> rText) | rTextDefault];
      rShifter = kw(kstShifter)[&vfnButton3] >> rArg40 >> rStil3 >> rText;
      // No argument follows; vfnNone places a one-cell item at once.
      rNone = kw(kstNone)[&vfnNone];
      rChart = kw(kstChart)[&vfnDiagram] >> rArg40 >> rStilDiagramm;
      rSlider = kw(kstSlider)[&vfnSlider] >> rArg40 >> rStil >> rTextSlider >> !rTextSliderLabel;
      rMulti = kw(kstMulti)[&vfnMulti] >> rArg40 >> rLabelListe >> rStil >> rText;
      rMshifter = kw(kstMshifter)[&vfnMshifter] >> rArg40 >> rLabelListe >> rStil3 >> rText;
      // The style list's first part goes to vfnStilPicture, and the parenthesis holds a $label$
      // and a link.
      rPicture = kw(kstPicture)[&vfnpMchart] >> rArg40 >>
                 confix_p('[', (+(anychar_p - ','))[&vfnStilPicture] >> ',' >> (+(anychar_p - ']'))[&vfnStilMchartGraf],
                          ']') >>
                 confix_p('(', rPictureLink, ')');
      // The argument here must not be empty and uses vfnArg, not vfnArg40; the URL sits in "[$ ...
      // $]".
      rLink = kw(kstLink)[&vfnLinkExt] >> confix_p('(', +anychar_p, ')')[&vfnArg] >> rStil >>
              confix_p("[$", (+anychar_p)[&vfnWebLink2048], "$]") >> rText;
      // The link argument is in brackets and may not contain "$"; the text goes to vfnTextLinkInt.
      rLinkInt = kw(kstLinkInt)[&vfnLinkInt] >> confix_p('(', +anychar_p, ')')[&vfnArg] >> rStil >>
                 confix_p('[', +(anychar_p - '$'), ']')[&vfnLinkArg] >> rTextLinkInt;
      // One or more graphs, separated by commas, inside the parentheses.
      rMchart = kw(kstMchart)[&vfnMchart] >> rArg40 >> rMchartStil >> confix_p('(', rMchartGrafen, ')');
      // The p forms take rArg where their unprefixed forms take rArg40.
      rpButton = kw(kstpButton)[&vfnpButton] >> rArg >> rStil >> rText;
      rpShifter = kw(kstpShifter)[&vfnpButton3] >> rArg >> rStil3 >> rText;
      rpChart = kw(kstpChart)[&vfnpDiagram] >> rArg >> rStilDiagramm;
      rpSlider = kw(kstpSlider)[&vfnpSlider] >> rArg >> rStil >> rTextSlider >> !rTextSliderLabel;
      rpMulti = kw(kstpMulti)[&vfnpMulti] >> rArg >> rLabelListe >> rStil >> rText;
      rpMshifter = kw(kstpMshifter)[&vfnpMshifter] >> rArg >> rLabelListe >> rStil3 >> rText;
      rpMchart = kw(kstpMchart)[&vfnpMchart] >> rArg >> rMchartStil >> confix_p('(', rMchartGrafen, ')');
      // A frame has no argument or text, only the link.
      rFrame = kw(kstFrame)[&vfnFrame] >> confix_p("[$", (+anychar_p)[&vfnWebLink2048], "$]");
      rDFrame = kw(kstDFrame)[&vfnDFrame] >> confix_p("[$", (+anychar_p)[&vfnWebLink2048], "$]");
      // Three values: 32-bit, 16-bit, 32-bit; rpeSlider takes three 32-bit values, and both need
      // the second text.
      reSlider = kw(ksteSlider)[&vfneSlider] >> rArg >> rStil >>
                 confix_p('(', rValf32 >> ',' >> rValf16 >> ',' >> rValf32, ')') >> rTextSlider >> rTextSliderLabel;
      rpeSlider = kw(kstpeSlider)[&vfnpeSlider] >> rArg >> rStil >>
                  confix_p('(', rValf32 >> ',' >> rValf32 >> ',' >> rValf32, ')') >> rTextSlider >> rTextSliderLabel;
      // One graph: a label, an axis name and an 8-bit value, for example $Temp$,left,3.
      rMTimeGraf = rTextLabel31 >> ',' >> rMTimeChartAxis >> ',' >> rVal8;
      // The bracket list holds seven items: size, type, a 16-bit value and four 16-bit float
      // values.
      rMTimeChart = kw(kstMTimeChart)[&vfnMTimeChart] >> rArg40 >>
                    confix_p('[',
                             rMTimeChartSize >> ',' >> rMTimeChartTyp >> ',' >> rVal16 >> ',' >> rValf16 >> ',' >>
                                 rValf16 >> ',' >> rValf16 >> ',' >> rValf16,
                             ']') >>
                    confix_p('(', rMTimeGraf >> *(',' >> rMTimeGraf), ')');
      // Like rMTimeGraf, but with two labels before the axis.
      rHistoryGraf = rTextLabel31 >> ',' >> rTextLabel31 >> ',' >> rMTimeChartAxis >> ',' >> rVal8;
      // The bracket list holds ten items in fixed order, three of them labels.
      rHistoryChart = kw(kstHistoryChart)[&vfnHistoryChart] >> rArg40 >>
                      confix_p('[',
                               rHistoryBufferSize >> ',' >> rTextLabel31 >> ',' >> rVal04 >> ',' >> rMTimeChartTyp >>
                                   ',' >> rValf16 >> ',' >> rValf16 >> ',' >> rTextLabel31 >> ',' >> rValf16 >> ',' >>
                                   rValf16 >> ',' >> rTextLabel31,
                               ']') >>
                      confix_p('(', rHistoryGraf >> *(',' >> rHistoryGraf), ')');
      rpInput = kw(kstpInput)[&vfnpInput] >> rArg >> rStilInput >> rText;
      rInput = kw(kstInput)[&vfnInput] >> rArg40 >> rStilInput >> rText;
      rOutput = kw(kstOutput)[&vfnOutput] >> rArg40 >> rOutputStil;

      rElement = rEmpty | rButton | rShifter | rNone | rChart | rSlider | rMulti | rMshifter | rPicture | rLink |
                 rLinkInt | rMchart | rpButton | rpShifter | rpChart | rpSlider | rpMulti | rpMshifter | rpMchart |
                 rFrame | rDFrame | reSlider | rpeSlider | rMTimeChart | rHistoryChart | rpInput | rInput | rOutput;
    }

    // Runs once at the start of every parse: the per-line reset.
    TRegel const& start() const {
      vfnZeilenStart();
      return rStart;
    }
  };
};

// The caller owns the object and releases it with vfnGrammatikFreigeben.
SWebParser* pfnNeueGrammatik() { return new SWebParser(); }

void vfnGrammatikFreigeben(SWebParser* pGrammatik) { delete pGrammatik; }

// pStop points into stText, so it is valid only while stText lives unchanged.
SZeilenErgebnis sfnParseZeile(SWebParser& cGrammatik, const std::string& stText) {
  const char* pAnfang = stText.c_str();
  const char* pEnde = pAnfang + stText.size();
  const parse_info<const char*> info = parse(pAnfang, pEnde, cGrammatik, space_p);
  SZeilenErgebnis ergebnis;
  // bVoll is false both when no statement matched and when a match stopped before the end; pStop
  // tells where.
  ergebnis.bVoll = info.full;
  ergebnis.pStop = info.stop;
  return ergebnis;
}

}  // namespace NWebIntern
