#pragma once

class QWidget;

// Qt gives a top-level plain QWidget the role of a filler, so screen readers announce the
// window as a pane of something else; this makes it a window to them, as dialogs already are.
void AnnounceAsWindow(QWidget& window);
