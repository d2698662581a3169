#pragma once
// The code page of the single-byte texts and font names in panel records
// stands in for the desktop's ANSI code page: the per-user setting
// Text/CodePage, read once at start-up. The language of the editor's texts
// does not change it.
#include <QByteArray>
#include <QString>
#include <QStringView>

class QWidget;

namespace mdl {

// Reads the setting and makes it the code page of ka::WideToAnsiText and
// ka::AnsiToWideText; a code page the system cannot convert gives the
// default. Returns the code page in use.
QByteArray ApplyTextCodePage();

// The refusal of a text that is stored single-byte: the message naming the
// characters the code page in use cannot hold and the code page; empty when
// it holds them all.
QString CodePageRefusal(QStringView text);
// Every entry of such a text asks this before it stores anything: false,
// after the refusal was shown, when the code page cannot hold the text.
bool AcceptCodePageText(QStringView text, QWidget* parent = nullptr);

} // namespace mdl
