#pragma once
// The controller device references of device-bound screen objects and the
// printed reference line those objects share.
//
// A kind inherits the reference fields next to TKaObj, so they keep their
// names on the object:
//     class TProgBar : public TKaObj, public TDevRefFields { ... };
// The spare byte of a single reference is TKaObj::RefSpare.
#include "recdevref.h"

#include <QString>
#include <cstdint>

class TKaObj;
namespace gfx {
class Bitmap;
}

namespace ka {

// Default addresses of new objects: a word device and a bit device. They are
// stored as they are, whatever the default text says.
inline constexpr std::uint32_t kWordDevAddr = 0x1000;
inline constexpr std::uint32_t kBitDevAddr = 0x800;

} // namespace ka

// One device reference. The text is what the user entered; records keep the
// number and flags, and the text is rebuilt through the address codec.
struct TDevRefFields {
    std::uint32_t DevAddr = ka::kWordDevAddr; // 0xFFFFFFFF: no device
    QString DevText;
    bool UseDevName = true; // entered by device name
    bool PanelMem = false; // the panel's own memory, not the controller's
    std::uint8_t Station = 1;
    std::uint8_t Port = 0; // 0 COM1, 1 COM2
    std::uint8_t DevCode = 0; // bit number inside the addressed word

    TDevRefFields() = default;
    TDevRefFields(std::uint32_t addr, QString text) : DevAddr(addr), DevText(std::move(text)) {}

    // The stored form, with the reference's spare byte; and back (the text
    // is left alone: the codec rebuilds it).
    TRecDevRef DevRefRec(std::uint8_t spare) const;
    void SetDevRefRec(const TRecDevRef& rec);
};

// The write, read and notify ("call") references of the input kinds, each
// with the fields of a single reference and its own spare byte.
struct TTriDevRefFields {
    std::uint32_t WriteAddr = ka::kWordDevAddr;
    QString WriteText;
    bool WriteUseDevName = true;
    bool WritePanelMem = false;
    std::uint8_t WriteStation = 1;
    std::uint8_t WritePort = 0;
    std::uint8_t WriteDevCode = 0;
    std::uint8_t WriteSpare = 0;

    std::uint32_t ReadAddr = ka::kNoDevAddr;
    QString ReadText;
    bool ReadUseDevName = true;
    bool ReadPanelMem = false;
    std::uint8_t ReadStation = 1;
    std::uint8_t ReadPort = 0;
    std::uint8_t ReadDevCode = 0;
    std::uint8_t ReadSpare = 0;

    std::uint32_t CallAddr = ka::kNoDevAddr;
    QString CallText;
    bool CallUseDevName = true;
    bool CallPanelMem = false;
    std::uint8_t CallStation = 1;
    std::uint8_t CallPort = 0;
    std::uint8_t CallDevCode = 0;
    std::uint8_t CallSpare = 0;

    bool ReadUsed = false; // the object shows the read device's value
    bool CallUsed = false; // the panel sets or resets the notify bit around the write

    TTriDevRefFields() = default;
    TTriDevRefFields(std::uint32_t writeAddr, QString writeText)
        : WriteAddr(writeAddr), WriteText(std::move(writeText))
    {
    }

    // Stored forms with each reference's own spare byte; the setters take the
    // spare byte too and leave the texts alone.
    TRecDevRef WriteRefRec() const;
    TRecDevRef ReadRefRec() const;
    TRecDevRef CallRefRec() const;
    void SetWriteRefRec(const TRecDevRef& rec);
    void SetReadRefRec(const TRecDevRef& rec);
    void SetCallRefRec(const TRecDevRef& rec);
};

namespace ka {

// The printed description of a device-bound object: the base lines of
// TKaObj::PrePrnObjBasicInf, then "Reference Device:" directly followed by
// devText. Returns the y below the last line.
int PrePrnDevRef(TKaObj& obj, gfx::Bitmap& sheet, int x, int y, const QString& devText);

} // namespace ka
