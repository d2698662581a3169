#pragma once
// The modem dialer: dials a number through a modem on the panel link's port
// with Hayes commands, counts the dialling time down and redials. Once the
// modem reports "CONNECT" the line is the panel's: closing the dialer keeps
// the port open for a transfer, Cancel hangs up. While it runs the dialer
// hears the port itself; the link hears it again when it closes.
#include "comm/linkconnection.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TPanelLink;
class TSerialLink;

// The dial state.
enum TModemState : int { msResetting = 0, msWaitOk = 1, msDialled = 2 };

// The tone-dial command: the outside line and ",," before the number, ",,,,,"
// before the extension.
QString ModemDialCommand(const QString& outsideLine, const QString& number, const QString& extension);

class TModem : public QDialog {
    Q_OBJECT
public:
    static constexpr int kReplyBufSize = comm::kModemReplyMax;

    TModem(QWidget* owner, TSerialLink& port, TLinkConnection& connection, TPanelLink& link);
    ~TModem() override;

    QLineEdit* OutLine_Txt;
    QLineEdit* Tel_Txt;
    QLineEdit* Ext_Txt;
    QLineEdit* ReDial_Txt;
    QLineEdit* DialTime_Edit;
    QLabel* DialCount_Lab;
    QLabel* DialTime_Lab;
    QLabel* Msg_Lab;
    QLabel* RedTime_Lab;
    QLabel* EchoMsg_Pal;
    QLabel* State_Lab; // hidden: the dial state
    QLabel* Reply_Lab; // hidden: the last reply
    QGroupBox* ModemKind_Grp; // hidden, disabled
    QPushButton* DialBtn;
    QPushButton* Stop;
    QPushButton* CancelBtn;
    QProgressBar* Animate; // runs while dialling
    QTimer* ModemTmr;

    // Timer periods; tests shorten them.
    int TickMs = 1000;
    int PauseMs = 1000;
    int StartPauseMs = 2000;

    int DialState = msDialled;
    int RedialsLeft = 0;
    int DialAttempt = 1;
    int DialTimeLeft = 0;
    int ResetCount = 0;
    QByteArray ModemReplyBuf; // what the modem said during a dial step, at most kReplyBufSize
    int ReplyCount() const { return int(ModemReplyBuf.size()); }
    bool Connected = false; // the modem reported "CONNECT"

    void FormShow();
    void FormClose();
    void DialBtnClick();
    void StopClick();
    void CancelBtnClick();
    void ModemTmrTimer();
    void Dial();
    void Redial();
    void SendInit(const QByteArray& reply);

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing runs FormClose.
    void done(int result) override;

private:
    void Hear(const QByteArray& bytes);
    void ClearReply() { ModemReplyBuf.clear(); }
    void Send(const QByteArray& command);
    // Runs then after ms, unless the dialer has stopped or closed meanwhile.
    void After(int ms, std::function<void()> then);
    void Release();
    void Animation(bool on);

    TSerialLink& port_;
    TLinkConnection& connection_;
    TPanelLink& link_;
    std::unique_ptr<QTimer> pause_;
    std::function<void()> afterPause_;
    bool shown_ = false;
    bool released_ = false;
};
