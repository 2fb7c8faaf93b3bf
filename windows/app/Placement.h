#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame the platform will put around a top-level widget, known before the widget is first
// shown, so that the widget can be placed by its outer size and does not jump once framed.
// Creates the widget's platform window.
QMargins ExpectedFrameMargins(QWidget& window);

// The top-left corner of a window of `outer` size (frame included) centred on the primary
// screen, the whole screen: no further left or up than its corner.
QPoint CentredOnScreen(QSize outer);

// The client geometry of a window of this client size and frame whose frame is centred on the
// primary screen, its top-left corner kept on the screen.
QRect CentredOnScreen(QSize client, QMargins frame);
