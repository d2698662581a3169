// Form texts from the language text file, and the skeleton of a form's
// texts in the same keys.
#include "mainwin/formlan.h"
#include "model/inifile.h"
#include "model/projectmodel.h"
#include "ui/formbuild.h"
#include "ui/uiprompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using ui::Named;

namespace {

// A form of every kind of control the language files know, as a dialog
// named BtnSet.
struct SampleForm {
    // The controls are created in the order in which ByExactClassNameInControlOrder expects their
    // keys, so adding, moving or renaming one here changes that list too.
    explicit SampleForm(const char* name = "BtnSet")
    {
        // The name is a parameter because it decides which section and which key prefix the loader
        // looks under; Frm_Set, for one, takes its control texts from Frm.
        Named(&form, name);
        form.setWindowTitle(QStringLiteral("Button"));
        label = Named(new QLabel(QStringLiteral("State"), &form), "State_Lab", "TLabel");
        edit = Named(new QLineEdit(&form), "Val_Txt", "TEdit");
        check = Named(new QCheckBox(QStringLiteral("Used"), &form), "Used_Chk", "TCheckBox");
        combo = Named(new QComboBox(&form), "Cb", "TComboBox");
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // One row and two columns: the headers are what gets translated, under keys that join the
        // grid's name to Columns with no dot, as in GdColumns.Items[0].
        grid = Named(new QTableWidget(1, 2, &form), "Gd", "TDBGrid");
        grid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Text")});
        tabs = Named(new QTabWidget(&form), "Pc", "TPageControl");
        tabs->addTab(new QWidget, QStringLiteral("General"));
        tabs->addTab(new QWidget, QStringLiteral("States"));
        radios = Named(new QGroupBox(QStringLiteral("Mode"), &form), "Rg", "TRadioGroup");
        // The radio buttons get no names of their own. They are reached by position through the
        // group box, Bit as Rg.Items[0] and Word as Rg.Items[1].
        new QRadioButton(QStringLiteral("Bit"), radios);
        new QRadioButton(QStringLiteral("Word"), radios);
        bar = Named(new QToolBar(QStringLiteral("Tools"), &form), "Tb", "TToolBar");
        ok = Named(new QPushButton(QStringLiteral("OK"), &form), "OkBtn", "TButton");
        // A Qt label like State_Lab, but with a class name the language files do not know. It
        // shows that the recorded class name decides, not the Qt type.
        derived = Named(new QLabel(QStringLiteral("Mine"), &form), "My_Lab", "TMyLabel");
        // The opposite case: a known class name but no object name. The property is set directly
        // because Named would give it a name, and without one no key can be formed.
        unnamed = new QLabel(QStringLiteral("Nameless"), &form);
        unnamed->setProperty(ui::kClassNameProperty, QStringLiteral("TLabel"));
    }
    // The form owns the controls as its Qt children. The pointers below are plain views, valid as
    // long as the SampleForm lives.
    QDialog form;
    QLabel* label;
    QLineEdit* edit;
    QCheckBox* check;
    QComboBox* combo;
    QTableWidget* grid;
    QTabWidget* tabs;
    QGroupBox* radios;
    QToolBar* bar;
    QPushButton* ok;
    QLabel* derived;
    QLabel* unnamed;
};

// A program folder holding language files, and a per-user folder.
class FormLan : public ::testing::Test {
protected:
    // The project model and the main form pointer are shared by the whole test program, so both
    // are reset before the paths are set. Language 2 is the one read from DATAEnu.Lan. The paths
    // end in a slash because file names are appended to them.
    void SetUp() override
    {
        ResetGorm();
        Gorm().AppPath = app_.path() + u'/';
        Gorm().UserPath = user_.path() + u'/';
        Gorm().LangIndex = 2;
        mw::SetMainForm(nullptr);
    }
    // A test may have registered a main window that lives on its own stack. That window is gone by
    // now, so the pointer must not stay behind for the next test.
    void TearDown() override { mw::SetMainForm(nullptr); }
    // Replaces the file if it is there, which lets a test change a language file between two
    // loads. A failed assertion here leaves this helper, not the calling test.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(app_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
    // instead of stopping the test.
    QByteArray ReadUserFile(const QString& name)
    {
        QFile f(user_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Language files are read from the first folder and skeletons written to the second, so
    // neither can be mistaken for the other.
    QTemporaryDir app_, user_;
};

// With writtenOnly false the result is every key the loader would look up; with true it is the
// subset that goes into a skeleton. The order of the texts is kept.
QStringList Keys(const std::vector<mw::TLanText>& texts, bool writtenOnly)
{
    QStringList keys;
    for (const mw::TLanText& t : texts)
        if (t.Written || !writtenOnly)
            keys << t.Key;
    return keys;
}

} // namespace

// Both the set of keys and their order count. The derived label, the nameless label and the
// unnamed tab pages add nothing, and the combo box and the button have no hint key.
TEST(FormLanKeys, ByExactClassNameInControlOrder)
{
    SampleForm s;
    const QStringList all = Keys(mw::FormLanTexts(s.form, QStringLiteral("BtnSet")), false);
    const QStringList expected = {
        "BtnSet.State_Lab.Caption",
        "BtnSet.State_Lab.Hint",
        "BtnSet.Val_Txt.Hint",
        "BtnSet.Used_Chk.Caption",
        "BtnSet.Used_Chk.Hint",
        "BtnSet.Cb.Items[0]",
        "BtnSet.Cb.Items[1]",
        "BtnSet.Cb.Items[2]",
        "BtnSet.GdColumns.Items[0].Title.Caption",
        "BtnSet.GdColumns.Items[1].Title.Caption",
        "BtnSet.Pc.Pages[0].Caption",
        "BtnSet.Pc.Pages[1].Caption",
        "BtnSet.Rg.Caption",
        "BtnSet.Rg.Items[0]",
        "BtnSet.Rg.Items[1]",
        "BtnSet.Tb.Caption",
        "BtnSet.OkBtn.Caption",
    };
    EXPECT_EQ(all, expected);
    // The skeleton leaves out the hints of edits, labels and check boxes and
    // the tool bar's caption.
    QStringList written = expected;
    // The four keys are taken out of the full list of 17, which leaves 13 to be written, still in
    // control order.
    for (const char* key :
         {"BtnSet.State_Lab.Hint", "BtnSet.Val_Txt.Hint", "BtnSet.Used_Chk.Hint", "BtnSet.Tb.Caption"})
        written.removeOne(QLatin1String(key));
    EXPECT_EQ(Keys(mw::FormLanTexts(s.form, QStringLiteral("BtnSet")), true), written);
}

// The section is the form's name without its instance part.
TEST(FormLanKeys, SectionNames)
{
    const struct {
        const char* Form;
        const char* Section;
    } cases[] = {
        {"HmPage_2", "HmPage"}, {"HmPage_12", "HmPage"}, {"Panel5", "Pane"}, {"Form1", "For"},
        {"Frm_Set", "Frm"},     {"Gorm", "Gorm"},        {"A1", ""},         {"", ""},
    };
    // The expected names fit two cuts: at the underscore, as in Frm_Set to Frm, and at a trailing
    // digit together with the character before it. Form1 therefore gives For, Panel5 gives Pane,
    // and A1 leaves nothing.
    for (const auto& c : cases)
        EXPECT_EQ(mw::LanSectionName(QLatin1String(c.Form)), QLatin1String(c.Section)) << c.Form;
}

// One load covers found, missing, empty, quoted and surplus keys, then the way back to the
// skeleton and a repeated load.
TEST_F(FormLan, TextsFromTheFileKeysMissingKeepTheirText)
{
    // The keys left out matter as much as those present: GdColumns.Items[0], Pc.Pages[0],
    // Rg.Items[0] and OkBtn have none, so those controls must keep their built-in texts.
    Write(QStringLiteral("DATAEnu.Lan"), "[BtnSet]\n"
                                         "BtnSet.Caption=Button Setting\n"
                                         "BtnSet.State_Lab.Caption=<b>State</b>\n"
                                         "BtnSet.State_Lab.Hint=<i>shown as typed</i>\n"
                                         "BtnSet.Used_Chk.Caption=\n"
                                         "BtnSet.Cb.Items[0]=A\n"
                                         "BtnSet.Cb.Items[1]=\" B \"\n"
                                         "BtnSet.Cb.Items[2]=C\n"
                                         "BtnSet.Cb.Items[3]=D\n"
                                         "BtnSet.Cb.Items[5]=F\n"
                                         "BtnSet.GdColumns.Items[1].Title.Caption=Message\n"
                                         "BtnSet.Pc.Pages[1].Caption=State list\n"
                                         "BtnSet.Rg.Caption=State mode\n"
                                         "BtnSet.Rg.Items[1]=Value\n"
                                         "BtnSet.Rg.Items[2]=LSB\n"
                                         "BtnSet.Val_Txt.Hint=A value\n"
                                         "BtnSet.Tb.Caption=Tool bar\n"
                                         "BtnSet.My_Lab.Caption=derived\n");
    SampleForm s;
    mw::LoadFormLan(s.form, 2);
    // The language applied is remembered on the form itself; the skeleton writer later picks its
    // file by it.
    EXPECT_EQ(mw::FormLanguage(s.form), 2);
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Button Setting"));
    EXPECT_EQ(s.label->text(), QStringLiteral("<b>State</b>"));
    // Qt would guess rich text from the tags, so the loader has to fix the format for the caption
    // to appear as typed.
    EXPECT_EQ(s.label->textFormat(), Qt::PlainText);
    // A tool tip has no text format to set, so markup can be kept from being interpreted only by
    // escaping it. The stored tip therefore differs from the text in the file.
    EXPECT_NE(s.label->toolTip(), QStringLiteral("<i>shown as typed</i>")) << "escaped, not markup";
    EXPECT_TRUE(s.check->text().isEmpty()) << "an empty value empties";
    // The file has Items[3] and Items[5] for a box of three entries. Translation replaces entries
    // by index and never changes how many there are, since other code may rely on the index.
    ASSERT_EQ(s.combo->count(), 3) << "keys beyond the items add none";
    EXPECT_EQ(s.combo->itemText(0), QStringLiteral("A"));
    // The quotes in the file protect the blanks at both ends and are not part of the text.
    EXPECT_EQ(s.combo->itemText(1), QStringLiteral(" B "));
    EXPECT_EQ(s.combo->itemText(2), QStringLiteral("C"));
    EXPECT_EQ(s.grid->horizontalHeaderItem(0)->text(), QStringLiteral("No.")) << "missing key keeps its text";
    EXPECT_EQ(s.grid->horizontalHeaderItem(1)->text(), QStringLiteral("Message"));
    EXPECT_EQ(s.tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(s.tabs->tabText(1), QStringLiteral("State list"));
    EXPECT_EQ(s.radios->title(), QStringLiteral("State mode"));
    // The buttons come back in the order they were created, which is the order the Items index
    // counts. Items[2] in the file has no button and is dropped.
    const QList<QRadioButton*> items = s.radios->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Bit"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Value"));
    EXPECT_EQ(s.edit->toolTip(), QStringLiteral("A value"));
    EXPECT_EQ(s.bar->windowTitle(), QStringLiteral("Tool bar"));
    EXPECT_EQ(s.derived->text(), QStringLiteral("Mine")) << "a class of its own has no keys";
    EXPECT_EQ(s.ok->text(), QStringLiteral("OK"));

    // The skeleton gives the hint back as the file had it.
    mw::SetFormLanguage(s.form, 2);
    const std::vector<mw::TLanText> texts = mw::FormLanTexts(s.form, QStringLiteral("BtnSet"));
    // Get has to undo the escaping done for the tool tip; otherwise a skeleton written from a
    // translated form would hold the escaped text.
    for (const mw::TLanText& t : texts) {
        if (t.Key == QLatin1String("BtnSet.State_Lab.Hint")) {
            EXPECT_EQ(t.Get(), QStringLiteral("<i>shown as typed</i>"));
        }
    }

    // A second show reads the same texts again.
    s.combo->setItemText(0, QStringLiteral("changed"));
    // The entry changed by hand is overwritten, so a form that is shown again takes its texts from
    // the file and not from its last state.
    mw::LoadFormLan(s.form, 2);
    EXPECT_EQ(s.combo->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Button Setting"));
}

// Two names are in play: the full object name for the window's caption, and the shortened section
// name for the controls.
TEST_F(FormLan, AnInstanceNameReadsTheSectionOfItsFormButItsCaptionUnderItsFullName)
{
    // Both sections hold a caption and a label text, one right and one wrong in each. A loader
    // using a single name for everything would fail one of the checks below.
    Write(QStringLiteral("DATAEnu.Lan"), "[Frm_Set]\n"
                                         "Frm_Set.Caption=Full name\n"
                                         "Frm.State_Lab.Caption=wrong section\n"
                                         "[Frm]\n"
                                         "Frm.Caption=Short name\n"
                                         "Frm.State_Lab.Caption=From Frm\n");
    SampleForm s("Frm_Set");
    mw::LoadFormLan(s.form, 2);
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Full name"));
    EXPECT_EQ(s.label->text(), QStringLiteral("From Frm"));
    // The key lookup works with the name Frm, but the form's own name must come out unchanged.
    EXPECT_EQ(s.form.objectName(), QStringLiteral("Frm_Set")) << "found by its name as before";
}

// The message list is tied to the language text file: it is read again only after that file has
// been accepted.
TEST_F(FormLan, MessagesOfTheLanguageAreReloadedWithItsTexts)
{
    // The message file is valid from the start, so what keeps the old list in the first two steps
    // is the state of DATAEnu.Lan.
    Write(QStringLiteral("MultiLanEng.txt"), "[Message]\nCount=2\nM0=zero\nM1=one\n");
    Gorm().MsgList = QStringList{QStringLiteral("old")};
    SampleForm s;
    mw::LoadFormLan(s.form, 2);
    EXPECT_EQ(Gorm().MsgList, QStringList{QStringLiteral("old")}) << "no language text file: nothing is read";
    EXPECT_EQ(s.label->text(), QStringLiteral("State"));
    // The language number is recorded even though no text could be loaded.
    EXPECT_EQ(mw::FormLanguage(s.form), 2);

    // Two megabytes of opening brackets: too large to be accepted, so it must count as no file at
    // all, for the messages too.
    Write(QStringLiteral("DATAEnu.Lan"), QByteArray(2 * 1024 * 1024, '['));
    mw::LoadFormLan(s.form, 2);
    EXPECT_EQ(Gorm().MsgList, QStringList{QStringLiteral("old")}) << "an oversized file is not read";

    Write(QStringLiteral("DATAEnu.Lan"), "[BtnSet]\nBtnSet.State_Lab.Caption=Status\n");
    mw::LoadFormLan(s.form, 2);
    EXPECT_EQ(s.label->text(), QStringLiteral("Status"));
    // Count gives the number of messages and M0 and M1 their texts; the new list replaces the old
    // one instead of being appended.
    EXPECT_EQ(Gorm().MsgList, (QStringList{QStringLiteral("zero"), QStringLiteral("one")}));
    EXPECT_EQ(s.form.windowTitle(), QStringLiteral("Button")) << "no caption key: the caption stays";

    // The text file is still there, so the load goes on; the two messages read before must
    // survive.
    QFile::remove(app_.filePath(QStringLiteral("MultiLanEng.txt")));
    mw::LoadFormLan(s.form, 2);
    EXPECT_EQ(Gorm().MsgList.size(), 2) << "a missing message file keeps the messages";
}

// Captions and fonts depend on the kind of window. Main and page windows keep a caption built at
// run time, while a dialog takes both the file's caption and the main window's font.
TEST_F(FormLan, MainWindowAndPageWindowsKeepTheirCaptionsDialogsTakeTheMainFont)
{
    Write(QStringLiteral("DATAEnu.Lan"), "[Gorm]\nGorm.Caption=from file\n"
                                         "[HmPage_1]\nHmPage_1.Caption=from file\n"
                                         "[BtnSet]\nBtnSet.Caption=from file\n");
    QMainWindow main;
    Named(&main, "Gorm");
    main.setWindowTitle(QStringLiteral("Quorrelix - x.qvf"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    QFont mainFont(QStringLiteral("DejaVu Serif"), 15);
    main.setFont(mainFont);
    // The main form has to be registered before the loads, as the dialog's font comes from it.
    mw::SetMainForm(&main);

    // This widget carries no page style; it counts as a page window because it lies in the main
    // window's area. The marked widget further down covers the other way.
    auto* page = Named(new QWidget, "HmPage_1");
    page->setWindowTitle(QStringLiteral("1:Main"));
    QFont pageFont(QStringLiteral("DejaVu Sans Mono"), 7);
    page->setFont(pageFont);
    area->addSubWindow(page);

    SampleForm dialog;
    mw::LoadFormLan(main, 2);
    mw::LoadFormLan(*page, 2);
    mw::LoadFormLan(dialog.form, 2);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Quorrelix - x.qvf"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("1:Main"));
    EXPECT_EQ(page->font().family(), pageFont.family());
    EXPECT_EQ(page->font().pointSize(), 7);
    EXPECT_EQ(dialog.form.windowTitle(), QStringLiteral("from file"));
    EXPECT_EQ(dialog.form.font().family(), mainFont.family());
    EXPECT_EQ(dialog.form.font().pointSize(), 15);
    EXPECT_EQ(dialog.label->font().family(), mainFont.family()) << "its controls with it";

    // A page window marked as such, before it lies in the window area.
    QWidget marked;
    Named(&marked, "HmPage_1");
    ui::SetFormStyle(marked, ui::TFormStyle::MdiChild);
    marked.setWindowTitle(QStringLiteral("2:Other"));
    mw::LoadFormLan(marked, 2);
    EXPECT_EQ(marked.windowTitle(), QStringLiteral("2:Other"));
    EXPECT_NE(marked.font().family(), mainFont.family());
}

// A refused switch returns false and changes nothing: 2 is already current, and 7 is not accepted
// as a language.
TEST_F(FormLan, SwitchingToTheCurrentLanguageReadsNothing)
{
    Write(QStringLiteral("DATAEnu.Lan"), "[BtnSet]\nBtnSet.State_Lab.Caption=English\n");
    Write(QStringLiteral("DATAChs.Lan"), "[BtnSet]\nBtnSet.State_Lab.Caption=Chs\n");
    SampleForm s;
    EXPECT_FALSE(mw::SwitchLanguage(2));
    // DATAEnu.Lan does hold another text for this label, so the unchanged one shows that the file
    // was not applied.
    EXPECT_EQ(s.label->text(), QStringLiteral("State"));
    EXPECT_FALSE(mw::SwitchLanguage(7));
    EXPECT_EQ(Gorm().LangIndex, 2);

    // The form is neither shown nor passed in, yet the switch reaches it and records the new
    // language on it.
    EXPECT_TRUE(mw::SwitchLanguage(1));
    EXPECT_EQ(Gorm().LangIndex, 1);
    EXPECT_EQ(s.label->text(), QStringLiteral("Chs"));
    EXPECT_EQ(mw::FormLanguage(s.form), 1);
    EXPECT_TRUE(mw::SwitchLanguage(0)) << "no file for language 0: the texts stay";
    EXPECT_EQ(s.label->text(), QStringLiteral("Chs"));
    EXPECT_EQ(mw::FormLanguage(s.form), 0);
}

// The expected bytes pin the skeleton's format: no section line, CR LF line ends, one line for
// each written key, quotes where blanks or quotes would otherwise be lost.
TEST_F(FormLan, SkeletonOfTheMainFormAtLanguageTwo)
{
    QWidget gorm;
    Named(&gorm, "Gorm");
    gorm.setWindowTitle(QStringLiteral("Quorrelix"));
    auto* empty = Named(new QComboBox(&gorm), "Empty_Box", "TComboBox");
    auto* three = Named(new QComboBox(&gorm), "Three_Box", "TComboBox");
    // Three quoting cases: plain text stays bare, a leading blank needs quotes, and a text that
    // has quotes already gets a second pair around them.
    three->addItems({QStringLiteral("one"), QStringLiteral(" two"), QStringLiteral("\"three\"")});
    Named(new QLabel(&gorm), "Blank_Lab", "TLabel");
    // A value has to fit on one line, so the line break is written as a blank.
    Named(new QLabel(QStringLiteral("two\nlines"), &gorm), "Lines_Lab", "TLabel");
    Named(new QLineEdit(&gorm), "Name_Txt", "TEdit")->setToolTip(QStringLiteral("not written"));
    Q_UNUSED(empty);

    // The writer takes the language from the form, and with it the file's extension: 0 gives CHT,
    // 1 gives CHS and 2 gives ENU.
    mw::SetFormLanguage(gorm, 2);
    mw::WriteLanSkeleton(gorm);
    const QByteArray first = ReadUserFile(QStringLiteral("Lan/Gorm.ENU"));
    EXPECT_EQ(first, QByteArray("Gorm.Caption=Quorrelix\r\n"
                                "Gorm.Three_Box.Items[0]=one\r\n"
                                "Gorm.Three_Box.Items[1]=\" two\"\r\n"
                                "Gorm.Three_Box.Items[2]=\"\"three\"\"\r\n"
                                "Gorm.Blank_Lab.Caption=\r\n"
                                "Gorm.Lines_Lab.Caption=two lines\r\n"));
    // The file is replaced, not appended to.
    mw::WriteLanSkeleton(gorm);
    EXPECT_EQ(ReadUserFile(QStringLiteral("Lan/Gorm.ENU")), first) << "a second run gives the same bytes";

    // What the skeleton holds reads back as the same texts.
    const TIniFile ini = TIniFile::FromBytes("[Gorm]\r\n" + first);
    // The skeleton has no section line, so one was put in front of it to read it as an ini file.
    // Lines_Lab is left out of the comparison because its line break does not survive the writing.
    const std::vector<mw::TLanText> texts = mw::FormLanTexts(gorm, QStringLiteral("Gorm"));
    for (const mw::TLanText& t : texts) {
        if (t.Written && t.Key != QLatin1String("Gorm.Lines_Lab.Caption")) {
            EXPECT_EQ(ini.ReadQuotedString(QStringLiteral("Gorm"), t.Key), t.Get()) << t.Key.toStdString();
        }
    }

    mw::SetFormLanguage(gorm, 0);
    mw::WriteLanSkeleton(gorm);
    mw::SetFormLanguage(gorm, 1);
    mw::WriteLanSkeleton(gorm);
    EXPECT_EQ(ReadUserFile(QStringLiteral("Lan/Gorm.CHT")), first);
    EXPECT_EQ(ReadUserFile(QStringLiteral("Lan/Gorm.CHS")), first);
}

// Neither case may raise an error or leave anything behind: first there is no language to name the
// file by, then the folder cannot be made.
TEST_F(FormLan, ASkeletonThatCannotBeWrittenIsSilent)
{
    QWidget form;
    Named(&form, "Gorm");
    mw::WriteLanSkeleton(form); // no language applied yet
    EXPECT_FALSE(QFileInfo::exists(user_.filePath(QStringLiteral("Lan"))));

    QFile blocker(user_.filePath(QStringLiteral("Lan")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    mw::SetFormLanguage(form, 2);
    mw::WriteLanSkeleton(form);
    // The file that blocks the folder must not be deleted or replaced to make room.
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
}

// Forms call ui::LoadFormLan, which goes through an installed function; without one the call
// leaves the form's texts alone.
TEST_F(FormLan, TheLoaderStandsBehindTheFormsLanguageCall)
{
    Write(QStringLiteral("DATAEnu.Lan"), "[BtnSet]\nBtnSet.OkBtn.Caption=Confirm\n");
    // The installed loader is shared by the whole program, so the previous one is kept and put
    // back at the end.
    const ui::FormLanguageLoader previous = ui::SetFormLanguageLoader({});
    SampleForm s;
    ui::LoadFormLan(s.form, 2);
    EXPECT_EQ(s.ok->text(), QStringLiteral("OK")) << "none installed: built-in texts";
    mw::InstallFormLanguageLoader();
    ui::LoadFormLan(s.form, 2);
    EXPECT_EQ(s.ok->text(), QStringLiteral("Confirm"));
    ui::SetFormLanguageLoader(previous);
}
