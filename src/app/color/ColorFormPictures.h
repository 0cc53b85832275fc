#pragma once

#include <QImage>

// The fixed pictures of the advanced colour dialog.
namespace ColorFormPictures {

QImage matrix();        // 175 x 187, hue across, saturation down
QImage locator();       // 19 x 19 cross-hair centred 10 pixels in, transparent around it
QImage pointer();       // 26 x 9 arrow pointing left at the bar, transparent around it
QImage safeIndicator(); // 16 x 16

} // namespace ColorFormPictures
