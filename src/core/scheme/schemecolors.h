#pragma once

// The fixed colours of the scheme. The scheme is drawn the same way on every
// system (the report pictures come from it), so the two system colours it
// uses, the face of a panel and the tooltip background, are fixed here too.

#include <QRgb>

namespace Rlg::SchemeColor {

constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;
constexpr QRgb Gray = 0xff808080;
constexpr QRgb Silver = 0xffc0c0c0;
constexpr QRgb Lime = 0xff00ff00;
constexpr QRgb Blue = 0xff0000ff;
// Panel face, its bevel highlight and shadow.
constexpr QRgb BtnFace = 0xfff0f0f0;
constexpr QRgb BtnHighlight = 0xffffffff;
constexpr QRgb BtnShadow = 0xffa0a0a0;
// Tooltip background, behind the direction labels.
constexpr QRgb InfoBk = 0xffffffe1;

} // namespace Rlg::SchemeColor
