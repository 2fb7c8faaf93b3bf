#pragma once

class TForm1;
class TForm3;

// The context menus of the main window's plateau table and text panel (the panel keeps its
// own entries): the curve window, and saving or copying the ramp the table shows. The curve
// window's item has a shortcut anywhere in the main window.
void InstallRampMenus(TForm1& form);

// Opens the curve window of `form`, made on first use, on the ramp the table shows.
TForm3& ShowCurveWindow(TForm1& form);
// The curve window of `form`, once made.
TForm3* CurveWindow(const TForm1& form);
