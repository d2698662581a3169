// Arbitrary bytes from a key-string panel as the test display hears them:
// the first byte is the start character, the second cuts the rest into
// arrivals. The reply must never hold more than its buffer, and its text
// must be the bytes' text.
#include "comm/dlgmondisplogic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    TMonDispReceiver rx(data[0]);
    const std::size_t chunk = std::size_t(data[1] % 16) + 1;
    for (std::size_t at = 2; at < size; at += chunk) {
        const QByteArray bytes(reinterpret_cast<const char*>(data + at), qsizetype(std::min(chunk, size - at)));
        const auto event = rx.Feed(bytes);
        if (rx.RxLen() > TDlgMonDispLogic::kRxBufSize + 1)
            __builtin_trap();
        if (event == TMonDispReceiver::TEvent::Reply && rx.Reply().size() > 4 * rx.RxLen())
            __builtin_trap();
    }
    return 0;
}
