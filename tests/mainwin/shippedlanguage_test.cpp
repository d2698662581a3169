// The English language text and message files the program ships: every
// form's keys are there with the form's own words, every message the
// program names has its text.
#include "comm/comprogbar.h"
#include "dialogs/curveset.h"
#include "dialogs/devref.h"
#include "dialogs/devstaset.h"
#include "dialogs/frmkeysetting.h"
#include "dialogs/frmparaset.h"
#include "dialogs/frmplcvaladdrset.h"
#include "dialogs/frmuserlevel.h"
#include "dialogs/funkeyset.h"
#include "dialogs/meterset.h"
#include "dialogs/metrolset.h"
#include "dialogs/progbarset.h"
#include "dialogs/rtcset.h"
#include "dialogs/scaleset.h"
#include "dialogs/txtedit.h"
#include "dialogs/valstaset.h"
#include "dialogs/valstget.h"
#include "mainwin/aboutbox.h"
#include "mainwin/formlan.h"
#include "mainwin/frmautosaveset.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "model/apppath.h"
#include "model/inifile.h"
#include "model/katypedata.h"
#include "model/language.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "print/showpagepropdlg.h"
#include "project/katype.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every form of the program, as it is built. A new form joins this table,
// and the test below then asks for its section in DATAEnu.Lan.
struct TFormFactory {
    // Must equal the objectName the built form reports, since the section in the language file is
    // looked up by that name. It also labels the failures of its form.
    const char* Name;
    // A function and not a ready form: the table is filled before main runs, when no QApplication
    // exists and no widget may be made. It also lets each test build its forms after StartUp has
    // reset the models.
    std::function<std::unique_ptr<QWidget>()> Make;
};

const TFormFactory kForms[] = {
    {"KaType", [] { return std::make_unique<TKaType>(); }},
    {"DevRef", [] { return std::make_unique<TDevRef>(); }},
    {"ComProgBar",
     [] { return std::make_unique<TComProgBar>(nullptr, TComProgBar::MenuItems{}, TComProgBar::ToolBars{}); }},
    {"Gorm", [] { return std::make_unique<mw::TGorm>(); }},
    {"AboutBox", [] { return std::make_unique<mw::TAboutBox>(); }},
    {"FrmAutoSaveSet", [] { return std::make_unique<mw::TFrmAutoSaveSet>(); }},
    {"ValStaSet", [] { return std::make_unique<TValStaSet>(); }},
    {"ValStGet", [] { return std::make_unique<TValStGet>(); }},
    {"ProgBarSet", [] { return std::make_unique<TProgBarSet>(); }},
    {"MeterSet", [] { return std::make_unique<TMeterSet>(); }},
    {"ScaleSet", [] { return std::make_unique<TScaleSet>(); }},
    {"CurveSet", [] { return std::make_unique<TCurveSet>(); }},
    {"RtcSet", [] { return std::make_unique<TRtcSet>(); }},
    {"DevStaSet", [] { return std::make_unique<TDevStaSet>(); }},
    {"TxtEdit", [] { return std::make_unique<TTxtEdit>(); }},
    {"MetrolSet", [] { return std::make_unique<TMetrolSet>(); }},
    {"FrmUserLevel", [] { return std::make_unique<TFrmUserLevel>(); }},
    {"FrmPLCValAddrSet", [] { return std::make_unique<TFrmPLCValAddrSet>(); }},
    {"FrmParaSet", [] { return std::make_unique<TFrmParaSet>(); }},
    {"FrmKeySetting", [] { return std::make_unique<TFrmKeySetting>(); }},
    {"FunKeySet", [] { return std::make_unique<TFunKeySet>(); }},
    // The page list is made with the main window and outlives it here.
    {"PgListFrm",
     [] {
         // The main window has to exist before the page list is asked for, and it is destroyed
         // when this function returns.
         auto gorm = std::make_unique<mw::TGorm>();
         std::unique_ptr<QWidget> list(mw::PgListFrm());
         // Taking the list out of its parent keeps the window's destructor from deleting it;
         // otherwise the returned pointer would dangle and the list would be deleted twice.
         list->setParent(nullptr);
         return list;
     }},
    // The listing opens its database in the user's folder.
    {"ShowPagePropDlg",
     [] {
         // Static, because the dialog is used after this function has returned and its folder must
         // still be there; it is removed when the program ends.
         static QTemporaryDir userDir;
         // QTemporaryDir gives its path without a closing slash, so one is added here. It must be
         // set before the dialog is constructed.
         Gorm().UserPath = userDir.path() + u'/';
         return std::make_unique<prn::TShowPagePropDlg>();
     }},
    {"SaveAsDlg", [] { return std::make_unique<prn::TSaveAsDlg>(nullptr); }},
    {"FrmSaveTo", [] { return std::make_unique<prn::TFrmSaveTo>(); }},
};

// Puts the global models into a known English state, so that a test does not depend on what an
// earlier one left in them. The resets come first, because the paths and the language set
// afterwards would be lost to them.
void StartUp()
{
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = mdl::ComputeAppPath();
    Gorm().LangIndex = mdl::kLangEng;
    KaType().InitModelContext();
    // Drops any main form registered by an earlier test, so no form built next can reach a window
    // that is gone.
    mw::SetMainForm(nullptr);
}

// Does not report a missing file itself; the caller has to check Loaded() before it trusts a
// lookup.
TIniFile ShippedLanFile() { return TIniFile(mdl::ComputeAppPath() + QStringLiteral("DATAEnu.Lan")); }

// The keys of a skeleton, in its order.
QStringList SkeletonKeys(const QByteArray& skeleton)
{
    QStringList keys;
    // Only the first equals sign counts, and it must have something before it: "a=b=c" gives the
    // key "a", while "=x" and a line without a sign give nothing.
    for (const QByteArray& line : skeleton.split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            keys << QString::fromUtf8(line.left(eq));
    return keys;
}

} // namespace

// Checks two things for each form: that the file has every key of the form's skeleton, and that
// applying the file changes no word. Both are needed, because a form keeps its built-in word when
// a key is missing, and the comparison alone would then pass.
TEST(ShippedLanguage, EveryFormHasItsKeysWithItsOwnWords)
{
    StartUp();
    const TIniFile ini = ShippedLanFile();
    // Stops here, since without the file every key of every form would be reported as missing.
    ASSERT_TRUE(ini.Loaded());
    for (const TFormFactory& f : kForms) {
        SCOPED_TRACE(f.Name);
        std::unique_ptr<QWidget> form = f.Make();
        // Asserted because the section name is derived from it; a wrong name would look up another
        // section and report misleading keys.
        ASSERT_EQ(form->objectName(), QLatin1String(f.Name));
        const QString section = mw::LanSectionName(form->objectName());
        // Has to be taken before ApplyFormTexts overwrites the built-in words, as it is both the
        // source of the keys and the expected result.
        const QByteArray built = mw::LanSkeleton(*form);
        for (const QString& key : SkeletonKeys(built))
            EXPECT_TRUE(ini.HasKey(section, key))
                << key.toStdString() << " is missing from [" << section.toStdString() << "]";
        // After this the form shows the file's words, so a second skeleton equals the first only
        // where the two agree letter for letter.
        mw::ApplyFormTexts(*form, ini);
        EXPECT_EQ(mw::LanSkeleton(*form).toStdString(), built.toStdString()) << "the file's words differ";
    }
}

// Words once shipped misspelled; a text that brings one back fails here.
TEST(ShippedLanguage, NoTextIsMisspelled)
{
    StartUp();
    // Matched as parts of words and without regard to case, so "RECIEVED" is caught by "Recieve"
    // as well.
    const char* const misspelled[] = {"Funtion", "Recieve", "Compilier"};
    QStringList sources;
    // The files are read as plain text and not through TIniFile, so comments and keys that no form
    // uses are searched too.
    for (const char* file : {"DATAEnu.Lan", "MultiLanEng.txt"}) {
        QFile f(mdl::ComputeAppPath() + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        sources << QString::fromUtf8(f.readAll());
    }
    // The forms' built-in words show while a language file lacks a key.
    for (const TFormFactory& f : kForms)
        sources << QString::fromUtf8(mw::LanSkeleton(*f.Make()));
    for (const QString& text : sources)
        for (const char* word : misspelled)
            EXPECT_FALSE(text.contains(QLatin1String(word), Qt::CaseInsensitive)) << word;
    // The search above proves only that wrong spellings are absent; this loads the messages and
    // checks that two of them arrive with the right wording.
    ASSERT_TRUE(mdl::LoadMessageList(mdl::kLangEng));
    EXPECT_EQ(ui::MessageText(kMsgCompileFailed), QStringLiteral("Compile failed!!"));
    EXPECT_EQ(ui::MessageText(kMsgCompileDone), QStringLiteral("Compile finished!!"));
}

TEST(ShippedLanguage, MessagesTheProgramNamesHaveTheirTexts)
{
    StartUp();
    const TIniFile ini(mdl::ComputeAppPath() + QStringLiteral("MultiLanEng.txt"));
    ASSERT_TRUE(ini.Loaded());
    // The file may announce more messages than the program counts but not fewer; the default of 0
    // makes a missing entry fail like a count that is too small.
    EXPECT_GE(ini.ReadInteger(QStringLiteral("Message"), QStringLiteral("Count"), 0), kMsgCount);
    ASSERT_TRUE(mdl::LoadMessageList(mdl::kLangEng));
    // A reference to the global list and not a copy, so the loops below look at what
    // LoadMessageList has just filled in.
    const QStringList& list = Gorm().MsgList;
    ASSERT_GE(list.size(), 484);

    // Compared letter for letter, odd grammar included, so a change of wording in the file needs
    // the same change here. Closing blanks and tabs matter: the program joins a page, a path or
    // further text to some of these, as the close question further down shows.
    const struct {
        int Number;
        const char* Text;
    } verbatim[] = {
        {kMsgMaxValueError, "Max. Value Setting Error!!"},
        {kMsgFieldValue, "Field value"},
        {kMsgSettingError, "Setting Error!!"},
        {kMsgKeyUsed, "Key has been used!!"},
        {kMsgDeviceError, "Equipment input Error!!"},
        {kMsgDeviceNameError, "input of equipment name error!!"},
        {kMsgOverMemory, "Editor is over memory range!!"},
        {kMsgCompileFailed, "Compile failed!!"},
        {kMsgReplyOverflow, "Communication port receives data that over range!!"},
        {kMsgCommunicationError, "Communication Error!!"},
        {kMsgSaveProjectTo, "Do you want to save Project to "},
        {kMsgProgramName, "Quorrelix"},
        {kMsgStaticText, "Static Text"},
        {kMsgMultiStateIndicator, "Multi-State Indicator"},
        {kMsgSquareMeter, "Square-swatch"},
        {kMsgPageNumber, "Page number"},
        {kMsgMessageDisplay, "Message Display"},
        {kMsgGeometricFigure, "Geometric Figure"},
        {kMsgNumericInput, "Numeric Input"},
        {kMsgNoPanel, "Failed to connect with Qv."},
        {kMsgConfirmDelete, "Are you sure to delete page "},
        {kMsgListFileName, "File name\t"},
        {kMsgListObjectData, "object data\t"},
        {kMsgNoFileName, "Please input file name!!"},
        {kMsgPortUnavailable, "Communication port has been used or there is no this communication port."},
        {kMsgNoSuchFile, "No this file!!"},
        {kMsgUserMenuLost, "File 'UserMenu.men' was lost, we could not edit in User Menu Mode!!"},
        {kMsgDigitCountError, "The count of integer and decimal is error !!"},
        {kMsgState, "State"},
        {kMsgButtonKindNotSet, "Button Type do not set!!"},
        {kMsgTextInput, "Text Input"},
        {kMsgGraphicInput, "Graphic Input"},
        {kMsgMessageTooLong, "Message length too long!!"},
        {kMsgValueLengthError, "Value length not corresponded!!"},
        {kMsgPanelTime, "Qv Time"},
        {kMsgSystem, "System"},
        {kMsgFunctionKeySet, "Function key Set"},
        // Messages that say what to mend.
        {kMsgMainScaleNotSet, "Master scale is not set!! Main divisions must be 2-255."},
        {kMsgUserLevelError, "User-Level set fail!! No password gives the chosen user level: add one under "
                             "Settings > User levels, or choose level 0."},
        {kMsgRangeStateError,
         "Section state set fail!! The first state of the section must not lie after its last state:"},
        {kMsgListStates, "state numbers"},
    };
    for (const auto& v : verbatim)
        EXPECT_EQ(ui::MessageText(v.Number), QString::fromUtf8(v.Text)) << "message " << v.Number;

    // Every number the program names, and every choice of the inspector.
    std::vector<int> named = {0,   1,   2,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  17,  18,  22,
                              24,  25,  26,  27,  29,  30,  31,  32,  36,  37,  38,  39,  40,  41,  42,  43,  44,
                              45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  61,  62,
                              63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  78,  79,  80,  81,
                              82,  84,  86,  87,  88,  89,  90,  91,  92,  93,  95,  98,  99,  100, 101, 102, 104,
                              105, 106, 107, 108, 109, 111, 112, 113, 114, 115, 116, 118, 120, 121, 122, 123, 128,
                              129, 131, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 204, 205, 222, 223, 269, 270, 289, 290, 292, 293, 295, 296, 297, 298, 299,
                              302, 303, 304, 305, 306, 307, 308, 309, 464, 482, 483, 484, 485, 486, 487, 488,
                              489, 490, 491, 492, 493, 494, 495, 496};
    // A group is a run of consecutive numbers: First 10 with Count 3 would add 10, 11 and 12. A
    // number already in the list is merely checked twice.
    for (const TMsgGroup& g : kMsgChoiceGroups)
        for (int i = 0; i < g.Count; ++i)
            named.push_back(g.First + i);
    for (int n : named) {
        // Guards the index on the next line, since reading a QStringList past its end is
        // undefined; the first number out of range ends the test.
        ASSERT_LT(n, list.size());
        // Trimmed, so a text made of blanks counts as missing.
        EXPECT_FALSE(list[n].trimmed().isEmpty()) << "message " << n;
    }
    // Offsets count from zero, so First + 13 is the fourteenth choice. Entries well inside a group
    // reveal texts shifted by a line, which the check for empty texts cannot see.
    EXPECT_EQ(ui::MessageText(kMsgFunctionKeys.First + 13), QStringLiteral("Right"));
    EXPECT_EQ(ui::MessageText(kMsgButtonKinds.First + 12), QStringLiteral("Set Password"));
    EXPECT_EQ(ui::MessageText(kMsgInputDisplayTypes.First + 4), QStringLiteral("Float"));

    // The close question as the user reads it.
    EXPECT_EQ(ui::MessageText(kMsgSaveProjectTo) + QStringLiteral("/p/x.qvf") + u'?',
              QStringLiteral("Do you want to save Project to /p/x.qvf?"));
    // Objects are named by their note texts, which the check lines carry.
    const struct {
        // Two types may share a note, as the plain bit lamp and the one with a value do, so a
        // label does not identify a type.
        TKaObjType Type;
        const char* Note;
    } notes[] = {{otStaticText, "Static Text"},      {otNumericDisplay, "ReadOut"},
                 {otBitLamp, "Indicator"},           {otValueRangePicture, "Multi-State Indicator"},
                 {otStaticPicture, "Static Bitmap"}, {otNumericInput, "Numeric Input"},
                 {otBitLampWithValue, "Indicator"}};
    for (const auto& n : notes)
        EXPECT_EQ(prj::ProjectHost().ObjectLabel(n.Type), QLatin1String(n.Note)) << n.Type;
}

// Looked at as a user sees it: the new-project dialog in English from the
// shipped files, saved next to the test program.
TEST(ShippedLanguage, NewProjectDialogShowsTheEnglishTexts)
{
    StartUp();
    // Keeps the loader that was in place, so it can be put back at the end and later tests in the
    // same program are not affected.
    const ui::FormLanguageLoader previous = ui::SetFormLanguageLoader({});
    mw::InstallFormLanguageLoader();
    // Emptied so that the message check below can pass only if bringing up the dialog loads the
    // messages again.
    Gorm().MsgList.clear();
    {
        // The inner block destroys the dialog before the previous loader is restored.
        TKaType dlg;
        // The built-in word equals the file's word, so without this mark the label check would
        // pass even if no text had been applied on show.
        dlg.LabFactory->setText(QStringLiteral("?"));
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("New Project"));
        EXPECT_EQ(dlg.LabFactory->text(), QStringLiteral("Factory"));
        EXPECT_EQ(dlg.gbFileName->title(), QStringLiteral("File Name"));
        EXPECT_EQ(dlg.CancelBtn->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(ui::MessageText(kMsgNoFileName), QStringLiteral("Please input file name!!"))
            << "the messages come with the texts";
        QCoreApplication::processEvents(); // the layout takes the new texts' sizes
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
        // Creates the folder when needed and succeeds when it is already there; the save below
        // would fail without it.
        QDir().mkpath(folder);
        EXPECT_TRUE(dlg.grab().save(folder + QStringLiteral("/katype-english.png")));
    }
    ui::SetFormLanguageLoader(previous);
}
