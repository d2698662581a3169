#pragma once
// The controller device references of a screen object, each with the kind
// and value-length class its device text is built with. The printout and
// the object listing both read objects' references through here.
#include <QString>
#include <cstdint>
#include <optional>

class TKaObj;

namespace prn {

struct TObjDevRef {
    std::uint32_t Addr = 0xFFFFFFFF; // none
    std::uint8_t Code = 0; // device code: the bit inside the addressed word
    bool Named = true;
    bool Panel = false;
    std::uint8_t Station = 0;
    std::uint8_t Port = 0;
    int Kind = 0; // 0 bit, 1 word, 2 LSB use
    std::uint8_t RangeClass = 0;

    // The device text through the loaded controller's codec; empty for an
    // unset address or one the controller has no text for.
    QString Text() const;
};

// The one reference of a kind that watches a single device (numeric
// display, lamps, pictures, bar graph, meter, message text, curves, clock);
// none for the other kinds. A bit lamp with value watches a word in word
// mode, else a bit.
std::optional<TObjDevRef> SingleReferenceOf(const TKaObj& obj);

// The read, write and notify references of a button or numeric input.
struct TTriDevRefs {
    TObjDevRef Read, Write, Call;
};
std::optional<TTriDevRefs> TriReferencesOf(const TKaObj& obj);

} // namespace prn
