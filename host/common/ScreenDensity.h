#pragma once

// How many window pixels make one CSS pixel (1/96 inch on a desktop, a dp on a phone), the unit
// the host's buttons and text keep their smallest sizes in.
namespace screendensity {

// From the display's dots per inch as the system tells them (0 or less when it cannot) and the
// window's drawable pixels per window unit (2 on a doubled "retina" window). 96 dpi is 1; a dpi
// nobody's display has falls back to 96. Never less than 1 pixel, never more than 8.
float fromDpi(float dpi, float drawablePerUnit);

}  // namespace screendensity
