// The connection step over a pty (a modem, silence, a panel, no port) and
// the Communication commands over a host that records what they asked for.
#include "comm/comsetlogic.h"
#include "comm/linkcommands.h"
#include "comm/linkconnection.h"
#include "common/promptscript.h"
#include "model/katypedata.h"
#include "ptypanel.h"
#include "transferbench.h"
#include "ui/uiprompt.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace transfer_testing;

namespace {

// Tests the connection step on real pseudo-terminals with Qt timers, and the menu commands on a
// host that only records. TConnectionBench wires port, timer, link and recording host to one
// connection, and Connect spins the event loop until the callback has delivered a result. If none
// comes within five seconds the result stays empty and equals neither true nor false. The command
// tests queue the prompt answers before calling a command, then compare the questions asked, the
// connections made and the transfers started. The project is global state, so it is set up afresh
// for each command test.
struct TConnectionBench {
    explicit TConnectionBench(const QString& path)
    {
        TLinkPortSettings settings;
        settings.Path = path;
        settings.Port = 0;
        port.Configure(settings);
        connection.ModemWaitTicks = 4;
    }

    // Runs one connection to its end; its result.
    std::optional<bool> Connect()
    {
        std::optional<bool> result;
        connection.ConnectPanel([&result](bool connected) { result = connected; });
        (void)QTest::qWaitFor([&result] { return result.has_value(); }, 5000);
        return result;
    }

    TSerialLink port;
    TQtLinkTimer timer;
    TRecordingHost host;
    TPanelLink link{port, timer, host};
    TLinkConnection connection{port, timer, link, host};
};

QString ModemRefusal()
{
    return ui::MessageText(kMsgModemOnPort) + u'\n' + ui::MessageText(kMsgUseModemDialer);
}

} // namespace

// The probe result belongs to a TConnectionBench, not to the terminal: the second Connect on the
// same bench skips the probe, while a new bench probes again.
TEST(LinkConnection, AModemRefusesTheFirstConnectionOnlyAndSilenceConnectsAfterTheWait)
{
    TPtyPanel pty;
    ASSERT_TRUE(pty.Ok());
    pty.Role = TPtyPanel::TRole::Modem;
    TConnectionBench editor(pty.SlavePath());
    EXPECT_EQ(editor.Connect(), false);
    // The probe text as it reached the other end. The same comparison after the second Connect
    // shows that it was not sent again.
    EXPECT_EQ(pty.Heard, QByteArray("ATZ\r"));
    ASSERT_EQ(editor.host.Messages.size(), 1u);
    EXPECT_EQ(editor.host.Messages[0].Text, ModemRefusal());
    EXPECT_FALSE(editor.port.IsOpen());
    EXPECT_TRUE(editor.connection.ModemProbed);

    // The probe ran once in this run: the next connection opens the port.
    EXPECT_EQ(editor.Connect(), true);
    EXPECT_TRUE(editor.port.IsOpen());
    EXPECT_EQ(pty.Heard, QByteArray("ATZ\r"));

    TPtyPanel quiet;
    quiet.Role = TPtyPanel::TRole::Silent;
    TConnectionBench second(quiet.SlavePath());
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(second.Connect(), true);
    // Only a lower bound: the four ticks set in the bench must have passed before silence is taken
    // as no modem. A busy machine may take longer.
    EXPECT_GE(waited.elapsed(), 4 * kPortTickMs);
    EXPECT_EQ(quiet.Heard, QByteArray("ATZ\r"));
    EXPECT_TRUE(second.host.Messages.empty());
}

TEST(LinkConnection, NoPortIsRefusedByTheProbeAndAMissingOneWithMessage78)
{
    // With no path the probe cannot get an answer from a port, and the connection is refused with
    // the same text as for a modem.
    TConnectionBench none{QString()};
    EXPECT_EQ(none.Connect(), false);
    ASSERT_EQ(none.host.Messages.size(), 1u);
    EXPECT_EQ(none.host.Messages[0].Text, ModemRefusal());

    TConnectionBench missing(QStringLiteral("/dev/norvik-no-such-port"));
    // Skips the probe, which would otherwise refuse first, so the failure to open the port is what
    // gets reported.
    missing.connection.ModemProbed = true;
    EXPECT_EQ(missing.Connect(), false);
    ASSERT_EQ(missing.host.Messages.size(), 1u);
    const QString text = missing.host.Messages[0].Text;
    EXPECT_EQ(text, comm::PortOpenFailure(QStringLiteral("/dev/norvik-no-such-port"),
                                          QStringLiteral("No such file or directory")));
    EXPECT_TRUE(text.startsWith(ui::MessageText(kMsgPortUnavailable) + QStringLiteral("\n/dev/norvik-no-such-port: ")));
    EXPECT_FALSE(missing.port.IsOpen());
}

// The probe keeps the first 420 bytes of an answer, as the dialer does: a
// flood is not kept, and a modem heard only behind it is not seen.
TEST(LinkConnection, TheModemProbeKeepsNoMoreThanTheDialerDoes)
{
    TPtyPanel pty;
    ASSERT_TRUE(pty.Ok());
    pty.Role = TPtyPanel::TRole::Silent;
    TConnectionBench editor(pty.SlavePath());
    std::optional<TModemProbe> found;
    editor.connection.ProbeModem([&found](TModemProbe probe) { found = probe; });
    // The filler alone uses up the kept bytes, so the modem's text behind it is lost and the probe
    // ends like silence. The role is Silent so that only these bytes arrive.
    pty.Say(QByteArray(comm::kModemReplyMax, 'x') + "ATZ\r\r\nOK\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&found] { return found.has_value(); }, 5000));
    EXPECT_EQ(*found, mpNone);

    TPtyPanel modem;
    modem.Role = TPtyPanel::TRole::Silent;
    TConnectionBench second(modem.SlavePath());
    found.reset();
    second.connection.ProbeModem([&found](TModemProbe probe) { found = probe; });
    // 411 filler bytes leave room for 9 of the 10 that follow. Only the last line feed is cut off,
    // and the modem is still recognized.
    modem.Say(QByteArray(comm::kModemReplyMax - 9, 'x') + "ATZ\r\r\nOK\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&found] { return found.has_value(); }, 5000));
    EXPECT_EQ(*found, mpAnswered);
}

// Two transfers on one connection of the run: each reply is taken once.
TEST(LinkConnection, ASecondConnectionHandlesEachReplyOnce)
{
    TAppFolder app;
    app.PlaceCommCodeFile(99);
    SetUpProject(app.Path());
    TPtyPanel pty;
    TConnectionBench editor(pty.SlavePath());
    QStringList firstRun;
    // Both runs share one connection and link, so a reply handler left over from the first would
    // show in the second.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(editor.Connect(), true) << run;
        // The panel's log grows over both runs; this marks where the current one begins.
        const std::size_t before = pty.panel.Log.size();
        editor.link.StartLink(lmDownload, kConfiguredBaud);
        // The link stopping is not enough: bytes still unread by the panel would be missing from
        // its log.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.link.Running() && pty.Unread() == 0; }, 20000));
        EXPECT_EQ(editor.host.Finished, run + 1);
        EXPECT_EQ(editor.host.Failed, 0);
        // Every request went once: a reply taken twice would have sent the
        // next frame twice.
        QStringList frames = Frames(pty.panel, before);
        if (run == 0)
            firstRun = frames;
        else
            EXPECT_EQ(frames, firstRun);
        // Returns the number of entries removed, so 0 means no frame was sent twice. It changes
        // the list, so it comes after the comparison with the first run.
        EXPECT_EQ(frames.removeDuplicates(), 0) << run;
    }
    EXPECT_EQ(pty.panel.BadFrames, 0);
}

// --- the port settings dialog's logic ---

TEST(ComSet, ThePortOfTheNumberOrTheFirstAndATypedPath)
{
    const QStringList two{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS2")};
    // Asked number, number afterwards, port shown. Number 2 finds the second entry; 5 has no
    // entry, so the first is shown.
    for (const auto& [number, port, shown] : {std::tuple{2, 2, "/dev/ttyS2"}, std::tuple{5, 1, "/dev/ttyS0"},
                                              std::tuple{1, 1, "/dev/ttyS0"}}) {
        TLinkPortSettings s;
        s.Port = number;
        EXPECT_EQ(TComSetLogic::Load(s, two, 1).Port, QLatin1String(shown)) << number;
        // Load also corrects the settings it is given: after the fallback, 5 has become 1.
        EXPECT_EQ(s.Port, port) << number;
    }
    TLinkPortSettings typed;
    typed.Port = 0;
    typed.Path = QStringLiteral("/dev/pts/9");
    // Port 0 means that the path counts, even when the list of ports is empty.
    EXPECT_EQ(TComSetLogic::Load(typed, {}, 1).Port, QStringLiteral("/dev/pts/9"));

    TComSetState state = TComSetLogic::Load(typed, two, 7);
    EXPECT_EQ(state.Station, 7);
    EXPECT_EQ(state.BaudIndex, 0);
    EXPECT_EQ(state.DataBitIndex, 3);
    EXPECT_EQ(state.ParityIndex, 0); // even
    state.Port = QStringLiteral("/dev/pts/3");
    state.BaudIndex = 4;
    state.DataBitIndex = 4;
    state.ParityIndex = 2;
    state.StopBitIndex = 1;
    const TLinkPortSettings out = TComSetLogic::Settings(state);
    EXPECT_EQ(out.Path, QStringLiteral("/dev/pts/3"));
    // A path that is not a listed port is stored as itself, with number 0.
    EXPECT_EQ(out.Port, 0);
    EXPECT_EQ(out.Baud, 115200);
    EXPECT_EQ(out.DataBits, 8);
    EXPECT_EQ(out.Parity, lpNone);
    EXPECT_EQ(out.StopBits, 1); // 1.5 counts as one
    state.Port = QStringLiteral("/dev/ttyS2");
    EXPECT_EQ(TComSetLogic::Settings(state).Port, 2);
}

TEST(ComSet, TheStationIsDigitsUpTo255AndStepsWrap)
{
    for (const auto& [text, value] : {std::pair{"0", 0}, std::pair{"255", 255}, std::pair{"007", 7}}) {
        EXPECT_EQ(TComSetLogic::StationFromText(QLatin1String(text)), value) << text;
    }
    // Too large, empty, signed, with a letter, with a leading space and with four digits. Leading
    // zeros are accepted as long as the value fits, as 007 above shows.
    for (const char* bad : {"256", "", "-1", "1a", " 1", "1000"}) {
        EXPECT_EQ(TComSetLogic::StationFromText(QLatin1String(bad)), std::nullopt) << bad;
    }
    EXPECT_EQ(TComSetLogic::StepStation(255, true), 0);
    EXPECT_EQ(TComSetLogic::StepStation(0, false), 255);
    EXPECT_EQ(TComSetLogic::StepStation(9, true), 10);
}

// --- the Communication commands ---

TEST(LinkCommands, TheMenuEnablesByViewModeAndPages)
{
    struct Case {
        int ViewMode;
        std::size_t Pages;
        TComMenuEnabling On;
    };
    // The number of pages matters only in view mode 3, where writing needs at least one. The modes
    // 0 and 7 allow reading alone.
    for (const Case& c : {Case{1, 0, {.UserStart = true}}, Case{1, 1, {.UserStart = true}},
                          Case{2, 0, {.UserMenu = true}}, Case{2, 1, {.UserMenu = true}},
                          Case{3, 0, {.Read = true}}, Case{3, 1, {.Read = true, .Write = true}},
                          Case{0, 1, {.Read = true}}, Case{7, 0, {.Read = true}}}) {
        EXPECT_TRUE(ComMenuEnabling(c.ViewMode, c.Pages) == c.On) << c.ViewMode << " " << c.Pages;
    }
}

namespace {

class TCommandHost : public TLinkCommandHost {
public:
    void ConnectPanel(std::function<void(bool)> done) override
    {
        ++Connects;
        // Answers before returning, so a command has run to its end when its call returns. The
        // first ConnectsAllowed attempts succeed; with 0 even the first fails, since 1 <= 0 is
        // false.
        done(Connects <= ConnectsAllowed);
    }
    void StartTransfer(TLinkMode mode) override { Started.push_back(mode); }
    bool CloseCurrentProject() override { return !CancelClose; }
    void CloseProjectAndSaveSettings() override { ResetGorm(); }

    int Connects = 0;
    int ConnectsAllowed = 1;
    bool CancelClose = false;
    std::vector<TLinkMode> Started;
};

class Commands : public ::testing::Test {
protected:
    void SetUp() override { SetUpProject(app.Path()); }

    // Turns the prompt texts back into message numbers, in the order shown. Texts other than these
    // five are passed over, so a test sees nothing of them here.
    std::vector<int> Asked() const
    {
        std::vector<int> numbers;
        for (const ui::MessageRequest& m : prompts.Messages)
            for (int n : {kMsgAskTransfer, kMsgAskRecompile, kMsgTransferLastCompiled, kMsgCompileFailed, kMsgOverMemory})
                if (m.Text == ui::MessageText(n))
                    numbers.push_back(n);
        return numbers;
    }

    TAppFolder app;
    testing_ui::PromptScript prompts;
    TCommandHost host;
    TLinkCommands commands{host};
};

} // namespace

TEST_F(Commands, NoToRecompileAndYesToTheLastImageDownloadsItUncompiled)
{
    Gorm().Compiled = false;
    // A copy taken before the command, to prove that the old image is what remains.
    const std::vector<std::uint8_t> image = Gorm().ImageBuf;
    // Answers are used in the order queued: No to compiling again, then Yes to sending the last
    // image.
    prompts.Answer(ui::mrNo);
    prompts.Answer(ui::mrYes);
    commands.Download();
    EXPECT_EQ(Asked(), (std::vector<int>{kMsgAskRecompile, kMsgTransferLastCompiled}));
    EXPECT_EQ(host.Started, std::vector<TLinkMode>{lmDownload});
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_EQ(Gorm().ImageBuf, image);
}

TEST_F(Commands, ACompiledProjectIsAskedOnceAndNoSendsNothing)
{
    prompts.Answer(ui::mrNo);
    commands.Download();
    EXPECT_EQ(Asked(), std::vector<int>{kMsgAskTransfer});
    // The question comes before the connection, so declining leaves the port untouched.
    EXPECT_EQ(host.Connects, 0);
    EXPECT_TRUE(host.Started.empty());
}

TEST_F(Commands, AFailedCompileShows27AndSendsNothing)
{
    Gorm().Compiled = false;
    // A page larger than the object-data region cannot be compiled.
    Gorm().PageRecs[0]->Data.assign(std::size_t(prj::ImageCapacity()) + 1, 0);
    prompts.Answer(ui::mrYes);
    commands.Download();
    const std::vector<int> asked = Asked();
    ASSERT_FALSE(asked.empty());
    // Only the first and the last question are fixed.
    EXPECT_EQ(asked.front(), kMsgAskRecompile);
    EXPECT_EQ(asked.back(), kMsgCompileFailed);
    EXPECT_EQ(host.Connects, 0);
    EXPECT_FALSE(Gorm().Compiled);
}

TEST_F(Commands, AUserMenuOneByteOverItsRegionIsRefusedWith26)
{
    for (int i = 0; i < 3; ++i)
        Gorm().UserMenuRecs.push_back(std::make_unique<PgDataStr>());
    KaType().ScreenWidth = 128;
    KaType().ScreenHeight = 64;
    Gorm().MainMenuAddr = 0x1000;
    Gorm().MainMenuEnd = 0x1000 + 3070; // 3071 bytes with the end
    prompts.Answer(ui::mrYes);
    commands.UserMenu();
    EXPECT_EQ(Asked(), (std::vector<int>{kMsgAskTransfer, kMsgOverMemory}));
    EXPECT_EQ(host.Connects, 0);

    Gorm().MainMenuEnd = 0x1000 + 3071;
    prompts.Answer(ui::mrYes);
    commands.UserMenu();
    EXPECT_EQ(host.Started, std::vector<TLinkMode>{lmUserMenu});
}

TEST_F(Commands, AnUploadWhoseConnectionFailsLeavesAnEmptyProject)
{
    // The project is closed before the connection is tried, so a failed connection cannot bring it
    // back: no pages, unmodified and counted as compiled.
    host.ConnectsAllowed = 0;
    commands.Upload();
    EXPECT_EQ(host.Connects, 1);
    EXPECT_TRUE(host.Started.empty());
    EXPECT_TRUE(Gorm().PageRecs.empty());
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_TRUE(Gorm().Compiled);

    host.CancelClose = true;
    // The upload above emptied the project, so it is filled again to have something to keep.
    SetUpProject(app.Path());
    commands.Upload();
    // Still 1: when closing is cancelled the upload stops before connecting, and the page is kept.
    EXPECT_EQ(host.Connects, 1);
    EXPECT_EQ(Gorm().PageRecs.size(), 1u);
}
