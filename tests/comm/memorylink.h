#pragma once
// A serial line in memory: what the link writes goes to ToPanel, what the
// panel sends arrives through FromPanel while the line is open (a closed
// port hears nothing). It keeps what it saw for the tests.
#include "comm/bytelink.h"

#include <QByteArray>
#include <functional>
#include <vector>

class TMemoryLink : public TByteLink {
public:
    ka::Result Open() override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void Write(const QByteArray& bytes) override;
    void SetBaud(int baud) override;
    int Baud() const override { return baud_; }

    void FromPanel(const QByteArray& bytes);
    // The port reports a device error, as a pulled cable does.
    void Break(const QString& text) { Failed(text); }

    std::function<void(const QByteArray&)> ToPanel;
    QByteArray Written; // every byte written, in order
    QByteArray Heard; // every byte the panel sent, in order
    std::vector<int> Bauds; // every speed set, in order
    int Dropped = 0; // bytes that arrived while closed
    bool RefuseOpen = false;

private:
    bool open_ = false;
    int baud_ = 9600;
};
