#pragma once
// The test display: a box shaped like the panel's screen whose lines go to a
// key-string panel in one frame, and the panel's reply as text. While it is
// open it has the host's port to itself: the panel link's port is closed and
// opened again afterwards when it was open. The logic is TDlgMonDispLogic.
#include "comm/dlgmondisplogic.h"
#include "comm/seriallink.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TDlgMonDisp : public QDialog {
    Q_OBJECT
public:
    // linkPort: the panel link's port, closed for the time the dialog is
    // open; where: the host port the panel is on (the link's settings).
    TDlgMonDisp(QWidget* owner, TSerialLink& linkPort, const TLinkPortSettings& where,
                const TMonDispOpener& opener);
    ~TDlgMonDisp() override;

    QGroupBox* gbMonDisp;
    QGroupBox* gbFont;
    QComboBox* cbFont;
    QGroupBox* RgMultidrop;
    QFrame* PanelDisp;
    QPlainTextEdit* MemEdit;
    QLabel* LabRec;
    QLineEdit* edtRec;
    QPushButton* BtnSend;
    QPushButton* BtnClose;

    bool PortWasOpen = false; // the link's port was open when the dialog was shown
    std::uint8_t StartChar = 0;
    int MonTimeoutTicks = 36; // of the port's 55 ms ticks
    TSerialLink ApdPort; // the dialog's own port

    int MaxLines() const;
    void FormShow();
    void BtnSendClick();
    void ApdPortTrigger(const QByteArray& bytes);
    void cbFontChange();
    void MemEditChange();
    void FormDestroy();

    // The reply wait runs.
    bool Waiting() const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tells comm::PortOpenFailure over the window once it is drawn.
    bool OpenPort();
    void ShowOpenFailure();

    TSerialLink& linkPort_;
    TLinkPortSettings where_;
    TMonDispOpener opener_;
    TMonDispReceiver receiver_;
    std::unique_ptr<QTimer> monTimer_;
    bool shown_ = false;
    bool drawn_ = false;
    QString openFailure_; // to be told once the window is drawn
};

// How the key-string window opens the test display: the main window installs
// the runner, which lends the link's port and runs the dialog modally.
// Without a runner nothing opens and the result is ui::mrNone.
using TMonDispRunner = std::function<int(QWidget* owner, const TMonDispOpener& opener)>;
// Returns the runner it replaces.
TMonDispRunner SetMonDispRunner(TMonDispRunner runner);
int OpenMonDisp(QWidget* owner, const TMonDispOpener& opener);
