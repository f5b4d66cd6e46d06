// The platform core and the program's units with no toolkit at all: the form
// is read from its description, and its controls talk to a recording backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Application.h"
#include "Contrast.h"
#include "FormDescription.h"
#include "FormatSettings.h"
#include "RecordingBackend.h"
#include "TFont.h"
#include "VelkoraU.h"

const FormValue& VelkoraUForm();  // the program's description, read from its JSON
#if VELKORA_FORM_DATA
const FormValue& VelkoraUFormData();  // the same made into data when built
#endif

namespace {

// A small form with every kind of control, nesting, inherited and own fonts.
class Sample : public TForm {
public:
    explicit Sample(const std::string& description)
    {
        ReadFormDescription(*this, description,
                            {Field("Box", Box), Field("Name", NameLabel), Field("Input", Input), Field("Go", Go),
                             Field("Plot", Plot), Field("Side", Side)},
                            {Handler("GoClick", this, &Sample::GoClick), Handler("InputExit", this, &Sample::InputExit),
                             Handler("PlotMove", this, &Sample::PlotMove), Handler("Created", this, &Sample::Created)});
        Create();
    }

    void GoClick(TObject* sender) { log += "click " + static_cast<TControl*>(sender)->Name + ";"; }
    void InputExit(TObject* sender) { log += "exit " + static_cast<TControl*>(sender)->Name + ";"; }
    void PlotMove(TObject*, TShiftState, int32_t x, int32_t y)
    {
        log += "move " + std::to_string(x) + "," + std::to_string(y) + ";";
    }
    void Created(TObject*) { log += "created;"; }

    TGroupBox* Box = nullptr;
    TLabel* NameLabel = nullptr;
    TEdit* Input = nullptr;
    TButton* Go = nullptr;
    TPaintBox* Plot = nullptr;
    TPanel* Side = nullptr;
    std::string log;
};

const char* const kSample = R"({
  "class": "Sample", "name": "Form", "caption": "Probe", "clientWidth": 300, "clientHeight": 200,
  "font": {"name": "MS Sans Serif", "size": 8}, "color": "clWhite",
  "events": {"OnCreate": "Created"},
  "controls": [
    {"class": "TPanel", "name": "Side", "bounds": [0, 0, 100, 200], "align": "alLeft", "color": "$00F9E9DB",
     "controls": [
      {"class": "TGroupBox", "name": "Box", "bounds": [4, 4, 92, 80], "caption": "Gruppe",
       "font": {"name": "Arial", "size": 9, "style": ["fsBold"], "color": "clRed"},
       "controls": [
        {"class": "TLabel", "name": "Name", "bounds": [2, 20, 30, 15], "caption": "Wert"},
        {"class": "TEdit", "name": "Input", "bounds": [34, 20, 50, 23], "text": "1,5", "tabOrder": 1,
         "events": {"OnExit": "InputExit"}}
       ]},
      {"class": "TButton", "name": "Go", "bounds": [4, 100, 60, 25], "caption": "Los", "tabOrder": 0,
       "events": {"OnClick": "GoClick"}}
     ]},
    {"class": "TPaintBox", "name": "Plot", "bounds": [100, 0, 200, 200], "accessibleName": "Bild",
     "events": {"OnMouseMove": "PlotMove"}}
  ]})";

class CoreForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetScreenPixelsPerInch(96);
        Recording() = RecordingBackend();
    }
};

TEST_F(CoreForm, DescriptionBuildsControlsWithTheirProperties)
{
    Sample form(kSample);
    EXPECT_EQ(form.log, "created;");
    EXPECT_EQ(form.Caption(), "Probe");
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.Color, clWhite);
    // Parents before what they hold, in the description's order.
    EXPECT_EQ(Recording().createdInOrder, (std::vector<std::string>{"Form", "Side", "Box", "Name", "Input", "Go", "Plot"}));
    EXPECT_EQ(Recording().Port("Form").controlsCreated, 1);
    EXPECT_EQ(form.Input->Parent(), form.Box);
    EXPECT_EQ(form.Box->Parent(), form.Side);
    EXPECT_EQ(form.FindComponent("Go"), form.Go);
    EXPECT_EQ(form.FindComponent("Nichts"), nullptr);
    EXPECT_EQ(form.Input->BoundsRect(), (TRect{34, 20, 84, 43}));
    EXPECT_EQ(Recording().Port("Input").text, "1,5");
    EXPECT_EQ(Recording().Port("Go").caption, "Los");
    EXPECT_EQ(form.Plot->AccessibleName, "Bild");
    EXPECT_EQ(form.Side->Color, TColor{0x00F9E9DB});
    EXPECT_EQ(form.Side->Align, alLeft);
    // Fonts: the form's 8 pt face by default, a group's own font passed on
    // to what it holds, colour and all.
    EXPECT_EQ(form.Go->Font.Name, "MS Sans Serif");
    EXPECT_EQ(form.Go->Font.Height(), -11);
    EXPECT_EQ(form.NameLabel->Font.Name, "Arial");
    EXPECT_EQ(form.NameLabel->Font.Size(), 9);
    EXPECT_EQ(form.NameLabel->Font.Style, fsBold);
    EXPECT_EQ(form.Input->Font.Color, clRed);
    EXPECT_TRUE(form.NameLabel->ParentFont);
    EXPECT_FALSE(form.Box->ParentFont);
    // The tab order is the description's numbers, not the nesting.
    EXPECT_EQ(form.TabStops(), (std::vector<TControl*>{form.Go, form.Input}));
    // The paint box's canvas has its size; drawable once shown.
    EXPECT_EQ(form.Plot->Canvas()->Width(), 200);
    EXPECT_EQ(form.Plot->Canvas()->ClipRect().Width(), 0);
    form.Plot->Shown();
    EXPECT_EQ(form.Plot->Canvas()->ClipRect(), (TRect{0, 0, 200, 200}));
}

TEST_F(CoreForm, EventsReachTheirHandlersWithTheSender)
{
    Sample form(kSample);
    form.Go->Click();
    form.Input->DoExit();
    form.Plot->MouseMove(0, 12, 34);
    EXPECT_EQ(form.log, "created;click Go;exit Input;move 12,34;");
    // The client area grows: the panel aligned to the left edge follows.
    form.Resized(300, 260);
    EXPECT_EQ(form.Side->BoundsRect(), (TRect{0, 0, 100, 260}));
    EXPECT_EQ(Recording().Port("Side").bounds, (TRect{0, 0, 100, 260}));
    EXPECT_EQ(form.Plot->BoundsRect(), (TRect{100, 0, 300, 200}));
}

// The sample with the panel's controls placed again for a narrow screen.
std::string WithArrangements(const std::string& arrangements)
{
    std::string description = kSample;
    return description.insert(description.rfind('}'), R"(, "arrangements": )" + arrangements);
}

TEST_F(CoreForm, ArrangementsPlaceTheSameControlsAgainAndBack)
{
    Sample form(WithArrangements(R"({"narrow": {"grows": "Plot", "others": "below", "Side": [0, 0, 200, 60],
                                                "Go": [120, 20, 70, 30]},
                                     "empty": {"grows": "Plot", "others": "left"}})"));
    ASSERT_EQ(form.Arrangements.size(), 2u);
    const TArrangement* narrow = form.FindArrangement("narrow");
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(form.FindArrangement("wide"), nullptr);
    // The description's own places until a backend arranges the form.
    EXPECT_EQ(form.Go->BoundsRect(), (TRect{4, 100, 64, 125}));
    form.Arrange(narrow);
    EXPECT_EQ(form.Side->BoundsRect(), (TRect{0, 0, 200, 60}));
    EXPECT_EQ(Recording().Port("Go").bounds, (TRect{120, 20, 190, 50}));
    // What no arrangement names stays where it is.
    EXPECT_EQ(form.Box->BoundsRect(), (TRect{4, 4, 96, 84}));
    form.Arrange(form.FindArrangement("empty"));
    EXPECT_EQ(form.Go->BoundsRect(), (TRect{120, 20, 190, 50}));
    form.Arrange(nullptr);
    EXPECT_EQ(form.Side->BoundsRect(), (TRect{0, 0, 100, 200}));
    EXPECT_EQ(Recording().Port("Go").bounds, (TRect{4, 100, 64, 125}));
    form.Go->Click();
    EXPECT_EQ(form.log, "created;click Go;");
}

TEST_F(CoreForm, DescriptionsThatDoNotFitAreRejected)
{
    struct Case {
        std::string description;
        const char* says;
    } cases[] = {
        {"{", "parse"},
        {R"({"controls": [{"class": "TSlider", "name": "Box"}]})", "unbekannte Klasse TSlider"},
        {R"({"controls": [{"class": "TButton", "name": "Go", "colour": "clRed"}]})", "unbekannte Eigenschaft colour"},
        {R"({"color": "clPink"})", "unbekannte Farbe clPink"},
        {R"({"color": "$0012345"})", "unbekannte Farbe"},
        {R"({"font": {"style": ["fsShadow"]}})", "fsShadow"},
        {R"({"controls": [{"class": "TButton", "name": "Go", "events": {"OnClick": "Nowhere"}}]})",
         "unbekannte Behandlung Nowhere"},
        {R"({"controls": [{"class": "TPaintBox", "name": "Plot", "events": {"OnMouseMove": "GoClick"}}]})",
         "passt nicht"},
        {R"({"controls": [{"class": "TEdit", "name": "Input", "events": {"OnClick": "GoClick"}}]})",
         "kein Ereignis OnClick an Input"},
        {R"({"controls": [{"class": "TLabel", "name": "Go"}]})", "Feld Go hat eine andere Klasse"},
        {R"({"controls": [{"class": "TLabel", "name": "Title", "text": "x"}]})", "text gibt es nur"},
        {R"({"controls": [{"class": "TButton", "name": "Go", "bounds": [1, 2, 3]}]})", "bounds"},
        {R"({})", "kein Steuerelement für das Feld"},
        {R"({"caption": 5})", "Text erwartet"},
        {R"({"clientWidth": "wide"})", "ganze Zahl erwartet"},
        {R"({"clientWidth": 4294967296})", "ganze Zahl erwartet"},
        {R"({"controls": [{"name": "Go"}]})", "ohne class"},
        {R"({"controls": {"class": "TButton"}})", "Liste erwartet"},
        {R"({"font": ["Arial"]})", "Objekt erwartet"},
        {R"([])", "Objekt erwartet"},
        {WithArrangements(R"({"narrow": {"Nothing": [0, 0, 1, 1]}})"),
         "Anordnung narrow: kein Steuerelement Nothing"},
        {WithArrangements(R"({"narrow": {"Go": [0, 0, 1]}})"), "bounds"},
        {WithArrangements(R"({"narrow": [["Go", 0, 0, 1, 1]]})"), "Objekt erwartet"},
        // What grows, where the others go, when it serves.
        {WithArrangements(R"({"narrow": {"others": "below"}})"), "Anordnung narrow: grows fehlt"},
        {WithArrangements(R"({"narrow": {"grows": "Plot"}})"), "Anordnung narrow: others fehlt"},
        {WithArrangements(R"({"narrow": {"grows": "Nothing", "others": "below"}})"),
         "Anordnung narrow: kein Steuerelement Nothing"},
        {WithArrangements(R"({"narrow": {"grows": "Go", "others": "below"}})"),
         "Anordnung narrow: Go wächst, ist aber kein eigenes Steuerelement des Formulars"},
        {WithArrangements(R"({"narrow": {"grows": "Side", "others": "below"}})"),
         "Anordnung narrow: Side wächst nur quadratisch"},
        {WithArrangements(R"({"narrow": {"grows": "Plot", "others": "below", "Plot": [0, 0, 9, 9]}})"),
         "Anordnung narrow: Plot wächst und hat darum keinen Platz"},
        {WithArrangements(R"({"narrow": {"grows": "Plot", "others": "behind"}})"),
         "Anordnung narrow: others ist left, right, above oder below, nicht behind"},
        {WithArrangements(R"({"narrow": {"grows": "Plot", "others": "below", "when": {"minDepth": 3}}})"),
         "Anordnung narrow: unbekannte Bedingung minDepth"},
        {WithArrangements(R"({"narrow": {"grows": "Plot", "others": "below", "when": {"orientation": "square"}}})"),
         "Anordnung narrow: orientation ist portrait oder landscape, nicht square"},
        {WithArrangements(R"({"narrow": {"grows": "Plot", "others": "below", "when": {"minWidth": -1}}})"),
         "Anordnung narrow: minWidth ist negativ"},
        {WithArrangements(R"({"narrow": {"grows": "Plot", "others": "below", "when": {"minHeight": "high"}}})"),
         "ganze Zahl erwartet"},
        {WithArrangements(R"({"narrow": {"grows": "Plot", "others": "below", "when": ["landscape"]}})"),
         "Objekt erwartet"},
    };
    for (const Case& c : cases) {
        try {
            Sample form(c.description);
            ADD_FAILURE() << "accepted: " << c.description;
        } catch (const FormDescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

#if VELKORA_FORM_DATA
// Where two descriptions differ, as a path of keys and indices; empty if
// they are the same.
std::string Difference(const FormValue& a, const FormValue& b, const std::string& at)
{
    if (a.kind != b.kind || a.size != b.size || a.text != b.text || a.number != b.number) return at.empty() ? "/" : at;
    for (std::size_t i = 0; i < a.size; ++i) {
        if (a.kind == FormValue::kList) {
            if (auto d = Difference(a.items[i], b.items[i], at + "/" + std::to_string(i)); !d.empty()) return d;
        } else if (a.members[i].key != b.members[i].key) {
            return at + "/" + std::string(a.members[i].key);
        } else if (auto d = Difference(a.members[i].value, b.members[i].value, at + "/" + std::string(a.members[i].key));
                   !d.empty()) {
            return d;
        }
    }
    return "";
}

TEST(FormDescriptionData, IsTheJsonWithItsOrderAndTexts)
{
    const FormValue& data = VelkoraUFormData();
    EXPECT_EQ(Difference(data, VelkoraUForm(), ""), "");
    // Non-ASCII texts come through byte for byte.
    const FormValue& controls = *data.Find("controls");
    const FormValue& panel = controls.items[1];
    const FormValue& group = panel.Find("controls")->items[2];
    EXPECT_EQ(group.Find("caption")->text, "   Berechnung von z(n+1) = z(n)\u00b2 + c   ");
}
#endif

// The program's own form and handlers on a backend that is no toolkit: what
// each control shows comes from the units through the core alone.
class ProgramWithoutToolkit : public CoreForm {
protected:
    void SetUp() override
    {
        CoreForm::SetUp();
        SetDecimalSeparator(',');
        ResetOrbitState();
        SetErrorReporter(nullptr);
        SetTerminator(nullptr);
    }
};

TEST_F(ProgramWithoutToolkit, StepsWritesAndEnds)
{
    TForm1 form;
    RecordingBackend& r = Recording();
    EXPECT_EQ(r.Port("Edit_cRe").text, "-0,3");
    EXPECT_EQ(r.Port("LabelIter").caption, "n = 0");
    EXPECT_TRUE(form.Panel1->ParentBackground() == false);
    form.Show();
    EXPECT_TRUE(r.Port("Form1").shown);
    form.PaintBox1->Shown();
    form.Paint();  // the first paint draws the plane
    EXPECT_FALSE(r.Port("PaintBox1").damaged.empty());
    EXPECT_EQ(form.PaintBox1->Canvas()->Pixel(320, 100), ToPixel(clBlack));

    form.ButtonIteriere->Click();
    form.ButtonIteriere->Click();
    EXPECT_EQ(r.Port("LabelIter").caption, "n = 2");
    // z = c, then c² + c = (0,09 - 0,49 - 0,3) + (-0,42 + 0,7) i.
    EXPECT_EQ(r.Port("Edit_zRe").text, "-0,7");
    EXPECT_EQ(r.Port("Edit_zIm").text, "0,28");

    // A text that does not convert: the value stays, the focus goes back.
    r.Port("Edit_cRe").text = "abc";
    form.Edit_cRe->DoExit();
    EXPECT_EQ(r.Port("Edit_cRe").focusRequests, 1);
    EXPECT_TRUE(r.errorBoxes.empty());

    // The readout: the label grows with its caption.
    form.PaintBox1->MouseMove(0, 320, 0);
    const std::string readout = "Mausposition:   ( 0 | 2,5 )";
    EXPECT_EQ(r.Port("LabelMauspos").caption, readout);
    EXPECT_EQ(form.LabelMauspos->Width(), static_cast<int>(readout.size() * 7));

    form.Beenden->Click();
    EXPECT_EQ(r.terminations, 1);
}

// What assistive technology hears of the plot and of each step, through the
// user's path: fields left, "Reset", steps, the separator changed.
TEST_F(ProgramWithoutToolkit, DescribesThePlotAndAnnouncesEachStep)
{
    TForm1 form;
    RecordingBackend& r = Recording();
    form.Show();
    form.PaintBox1->Shown();
    form.Paint();
    RecordedPort& plot = r.Port("PaintBox1");
    RecordedPort& window = r.Port("Form1");
    const auto type = [&](const char* field, const char* text) {
        r.Port(field).text = text;
        static_cast<TEdit*>(form.FindComponent(field))->DoExit();
    };
    const auto step = [&] {
        const int before = window.announcements;
        form.ButtonIteriere->Click();
        EXPECT_EQ(window.announcements, before + 1);
        return window.announced;
    };
    const std::string plane = "Ebene -2,5 bis 2,5; Start ";
    EXPECT_EQ(plot.description, plane + "(0 | 0); noch kein Schritt");

    // The default c = -0,3 + 0,7 i.
    EXPECT_EQ(step(), "n = 1, z = -0,3 + 0,7 i, innerhalb |z| < 2");
    EXPECT_EQ(plot.description, plane + "(0 | 0); n = 1, z = (-0,3 | 0,7), innerhalb |z| < 2");
    EXPECT_EQ(step(), "n = 2, z = -0,7 + 0,28 i, innerhalb |z| < 2");
    EXPECT_EQ(plot.description, plane + "(0 | 0); n = 2, z = (-0,7 | 0,28), innerhalb |z| < 2");

    // A negative imaginary part, then the orbit leaves the circle.
    type("Edit_cRe", "1");
    type("Edit_cIm", "-1,5");
    EXPECT_EQ(plot.description, plane + "(0 | 0); noch kein Schritt");
    EXPECT_EQ(step(), "n = 1, z = 1 - 1,5 i, innerhalb |z| < 2");
    EXPECT_EQ(step(), "n = 2, z = -0,25 - 4,5 i, außerhalb, |z| ≥ 2");
    EXPECT_EQ(plot.description, plane + "(0 | 0); n = 2, z = (-0,25 | -4,5), außerhalb, |z| ≥ 2");
    // A long text after a short one, a short one after a long one.
    EXPECT_EQ(step(), "n = 3, z = -19,1875 + 0,75 i, außerhalb, |z| ≥ 2");
    type("Edit_zRe", "0,333333333333333");
    EXPECT_EQ(plot.description, plane + "(0,333333333333333 | 0,75); noch kein Schritt");
    EXPECT_EQ(step(), "n = 1, z = 0,548611111111111 - 1 i, innerhalb |z| < 2");

    // A square beyond the extended range: outside, not an error of its own
    // (the point's drawing then fails, after the texts).
    type("Edit_cRe", "1E2000");
    type("Edit_cIm", "0");
    EXPECT_EQ(step(), "n = 1, z = 1E2000 + 0 i, außerhalb, |z| ≥ 2");
    EXPECT_EQ(plot.description, plane + "(0 | 0); n = 1, z = (1E2000 | 0), außerhalb, |z| ≥ 2");
    EXPECT_EQ(r.errorBoxes.size(), 1u);
    r.errorBoxes.clear();

    // English settings: the point, here and in the fields.
    type("Edit_cRe", "0");
    type("Edit_cIm", "1");
    SetDecimalSeparator('.');
    type("Edit_zRe", "0.5");
    EXPECT_EQ(step(), "n = 1, z = 0.25 + 1 i, innerhalb |z| < 2");
    EXPECT_EQ(plot.description, "Ebene -2.5 bis 2.5; Start (0.5 | 0); n = 1, z = (0.25 | 1), innerhalb |z| < 2");
    EXPECT_EQ(r.Port("LabelIter").caption, "n = 1");
    EXPECT_EQ(r.Port("Edit_zRe").text, "0.25");
    EXPECT_EQ(r.Port("Edit_zIm").text, "1");
    EXPECT_TRUE(r.errorBoxes.empty());
}

// What is said besides the steps: "Reset" pressed, and a refused text, once
// each time, with the field told until a text is taken.
TEST_F(ProgramWithoutToolkit, AnnouncesTheRestartAndARefusedText)
{
    TForm1 form;
    RecordingBackend& r = Recording();
    form.Show();
    form.PaintBox1->Shown();
    form.Paint();
    RecordedPort& window = r.Port("Form1");
    RecordedPort& field = r.Port("Edit_zIm");
    EXPECT_EQ(window.announcements, 0) << window.announced;

    form.ButtonIteriere->Click();
    form.ButtonReset->Click();
    EXPECT_EQ(window.announced, "Die Bahn beginnt von vorn: n = 0, z = 0 + 0 i");
    EXPECT_EQ(window.announcements, 2);
    // A field of c left restarts the orbit too, unsaid: the next control is.
    form.Edit_cRe->DoExit();
    EXPECT_EQ(window.announcements, 2);

    for (int attempt = 1; attempt <= 2; ++attempt) {
        field.text = "abc";
        form.Edit_zIm->DoExit();
        EXPECT_EQ(field.refused, "keine gültige Zahl");
        EXPECT_EQ(window.announced, "Im(z): keine gültige Zahl");
        EXPECT_EQ(window.announcements, 2 + attempt);
        EXPECT_EQ(field.focusRequests, attempt);
    }
    field.text = "0,5";
    form.Edit_zIm->DoExit();
    EXPECT_EQ(field.refused, "");
    EXPECT_EQ(window.announcements, 4);
    EXPECT_EQ(field.focusRequests, 2);

    // Where the field's own change is heard, nothing repeats it.
    field.refusalHeard = true;
    field.text = "abc";
    form.Edit_zIm->DoExit();
    EXPECT_EQ(field.refused, "keine gültige Zahl");
    EXPECT_EQ(window.announcements, 4);
    EXPECT_EQ(field.focusRequests, 3);
}

TEST_F(ProgramWithoutToolkit, ErrorsGoToTheBackendsErrorBox)
{
    TForm1 form;
    form.Show();
    form.PaintBox1->Shown();
    // c far out: the first step lands where no pixel can show it.
    Recording().Port("Edit_cRe").text = "1e4000";
    form.Edit_cRe->DoExit();
    form.ButtonIteriere->Click();
    ASSERT_EQ(Recording().errorBoxes.size(), 1u);
    EXPECT_EQ(Recording().errorBoxes[0].first, "Velkora");
    EXPECT_EQ(Recording().errorBoxes[0].second, "Ungültige Gleitkommaoperation.");
    EXPECT_EQ(Recording().Port("LabelIter").caption, "n = 1");
}

// The form's own focus, as a backend that reports what the user did sees it:
// a field's exit runs once, when another control of the form is used, and
// before that control's click; nothing else leaves the field.
TEST_F(CoreForm, TheFormFollowsItsOwnFocus)
{
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // "focus X", "press X"
        std::string log;
        std::string active;
    };
    const Case cases[] = {
        {"a press leaves the field, then clicks", {"focus Input", "press Go"}, "exit Input;click Go;", "Go"},
        {"Tab to the button, then Enter", {"focus Input", "focus Go", "press Go"}, "exit Input;click Go;", "Go"},
        // The page, the tab or a keyboard's Done took the focus away and
        // gave it back: the same field, no exit.
        {"the field focused again", {"focus Input", "focus Input", "focus Input"}, "", "Input"},
        {"a button left runs nothing", {"press Go", "focus Input", "press Go", "press Go"}, "click Go;exit Input;click Go;click Go;",
         "Go"},
    };
    for (const Case& c : cases) {
        Sample form(kSample);
        form.Show();
        form.log.clear();
        for (const std::string& step : c.steps) {
            const std::string name = step.substr(step.find(' ') + 1);
            if (step.rfind("press", 0) == 0) form.ButtonPressed(*form.Go);
            else form.FocusMovedTo(*form.FindComponent(name));
        }
        EXPECT_EQ(form.log, c.log) << c.what;
        ASSERT_NE(form.ActiveControl(), nullptr) << c.what;
        EXPECT_EQ(form.ActiveControl()->Name, c.active) << c.what;
    }
}

// Tab and Shift+Tab in the window's order, round at either end; from no
// control, or from one that takes no focus by Tab, to the first (last).
TEST_F(ProgramWithoutToolkit, TabGoesRoundTheTabOrder)
{
    TForm1 form;
    const std::vector<std::string> order{"Edit_zRe", "Edit_zIm", "Beenden", "ButtonIteriere", "ButtonReset", "Edit_cRe",
                                         "Edit_cIm"};
    ASSERT_NE(form.FirstFocus(), nullptr);
    EXPECT_EQ(form.FirstFocus()->Name, order.front());
    for (size_t i = 0; i < order.size(); ++i) {
        TControl* at = form.FindComponent(order[i]);
        EXPECT_EQ(form.TabStopAfter(at, false)->Name, order[(i + 1) % order.size()]);
        EXPECT_EQ(form.TabStopAfter(at, true)->Name, order[(i + order.size() - 1) % order.size()]);
    }
    for (TControl* from : {static_cast<TControl*>(nullptr), static_cast<TControl*>(form.LabelIter)}) {
        EXPECT_EQ(form.TabStopAfter(from, false)->Name, order.front());
        EXPECT_EQ(form.TabStopAfter(from, true)->Name, order.back());
    }
}

// A change of the desktop's colours reaches every control once, the form
// included, whichever backend reports it.
TEST_F(ProgramWithoutToolkit, ARestyleReachesEveryControlOnce)
{
    TForm1 form;
    std::map<std::string, int> before;
    for (const auto& [name, port] : Recording().ports) before[name] = port->restyles;
    form.RestyleAll();
    ASSERT_EQ(Recording().ports.size(), form.Components().size() + 1);
    for (const auto& [name, port] : Recording().ports) EXPECT_EQ(port->restyles, before[name] + 1) << name;
}

// A value typed and then a button pressed, with the toolkit's focus gone
// in between: the step uses the typed value; a text that does not convert
// keeps the form's focus in its field, and the press still clicks.
TEST_F(ProgramWithoutToolkit, APressTakesTheTypedValueFirst)
{
    TForm1 form;
    form.Show();
    form.PaintBox1->Shown();
    form.Paint();
    RecordingBackend& r = Recording();
    form.FocusMovedTo(*form.Edit_cRe);
    r.Port("Edit_cRe").text = "0,25";
    form.ButtonPressed(*form.ButtonIteriere);
    EXPECT_EQ(r.Port("Edit_zRe").text, "0,25");
    EXPECT_EQ(r.Port("Edit_zIm").text, "0,7");
    EXPECT_EQ(form.ActiveControl(), form.ButtonIteriere);

    form.FocusMovedTo(*form.Edit_cIm);
    r.Port("Edit_cIm").text = "abc";
    form.ButtonPressed(*form.ButtonIteriere);
    EXPECT_EQ(form.ActiveControl(), form.Edit_cIm);
    EXPECT_EQ(r.Port("Edit_cIm").focusRequests, 1);
    // c kept its imaginary part; the exit reset z, then the click stepped.
    EXPECT_EQ(r.Port("Edit_zRe").text, "0,25");
    EXPECT_EQ(r.Port("Edit_zIm").text, "0,7");
    EXPECT_EQ(r.Port("LabelIter").caption, "n = 1");
    EXPECT_TRUE(r.errorBoxes.empty());

    // The refused text keeps the focus: the next field is reached once the
    // text converts. Its exit ends in the error box, which takes the press.
    form.FocusMovedTo(*form.Edit_zRe);
    EXPECT_EQ(form.ActiveControl(), form.Edit_cIm);
    r.Port("Edit_cIm").text = "0,7";
    form.FocusMovedTo(*form.Edit_zRe);
    ASSERT_EQ(form.ActiveControl(), form.Edit_zRe);
    r.Port("Edit_zRe").text = "1E20";
    form.ButtonPressed(*form.ButtonIteriere);
    EXPECT_EQ(r.errorBoxes.size(), 1u);
    EXPECT_EQ(r.Port("LabelIter").caption, "n = 1");
    EXPECT_EQ(r.Port("Edit_zRe").text, "1E20");
}

TEST_F(ProgramWithoutToolkit, ApplicationRunsTheMainFormOnTheBackend)
{
    TForm1* main = nullptr;
    TApplication application;
    application.CreateForm(main);
    int argc = 1;
    char name[] = "velkora";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(application.Run(argc, argv), 0);
    EXPECT_EQ(Recording().runs, 1);
    EXPECT_NE(main, nullptr);
}

}  // namespace

#ifdef VELKORA_WEB_STYLE
// The page takes the stronger colours from its style sheet (a policy that
// refuses inline styles leaves the page no other way): the sheet must give
// the platform's rule, colour for colour.
TEST(WebStyle, GivesEveryStrongerColour)
{
    std::ifstream file(VELKORA_WEB_STYLE);
    const std::string sheet((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto rule = sheet.find("@media (prefers-contrast: more)");
    ASSERT_NE(rule, std::string::npos);
    const std::string block = sheet.substr(rule, sheet.find("} }", rule) - rule);
    const auto hex = [](TColor color) {
        char text[8];
        std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(ToPixel(color) & 0xFFFFFF));
        return std::string(text);
    };
    for (const StrongerColor& c : StrongerColors())
        EXPECT_NE(block.find("--text-" + hex(c.color) + ": #" + hex(c.stronger) + ";"), std::string::npos)
            << hex(c.color) << " in " << block;
    EXPECT_EQ(std::count(block.begin(), block.end(), ';'), static_cast<long>(StrongerColors().size())) << block;
}
#endif
