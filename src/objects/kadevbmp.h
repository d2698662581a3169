#pragma once
// Bit lamp: shows one of the built-in lamp pictures, the ON picture while its
// bit device is set and the OFF picture while it is clear.
#include "devreffields.h"
#include "kaobj.h"

#include <QString>

namespace ka {

// Built-in lamp pictures 0..17 are the resources "BIT-1".."BIT-18"; 255 (no
// picture) is the blank "BIT-0", any other number shows picture 17.
inline constexpr std::uint8_t kNoLampPicture = 255;
inline constexpr int kLastLampPicture = 17;
QString LampPictureName(std::uint8_t pictureNo);
// Show lamp picture pictureNo in obj's picture: at panel resolution, black
// and white, grown by the dot size. The picture takes the lamp's size.
void ShowLampPicture(TKaObj& obj, std::uint8_t pictureNo);

} // namespace ka

class TKaDevBmp : public TKaObj, public TDevRefFields {
public:
    explicit TKaDevBmp(gfx::ControlHost* owner = nullptr);

    std::uint8_t OnBmp = 0; // picture number shown for ON, 255 none
    std::uint8_t OffBmp = 0; // picture number shown for OFF
    int CurPt = 0; // the state shown: 1 ON, any other OFF; not stored

    // Store the number and show that picture.
    virtual void SetOnBmp(std::uint8_t n);
    virtual void SetOffBmp(std::uint8_t n);
    // Store n and show the ON picture for 1, the OFF picture otherwise.
    void SetCurPt(int n);
    // The ON picture while CurPt is not 0, else the OFF picture.
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;
};
