#include "gui/painting/FrameTransport.h"

#include "gui/x11/X11Display.h"

#include <QByteArray>
#include <QtGlobal>

namespace fw {

namespace {

constexpr const char* kNoSharedMemory = "QT_XCB_NO_MITSHM";

bool WillUseX()
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return (platform.isEmpty() || platform.startsWith("xcb")) && !qgetenv("DISPLAY").isEmpty();
}

}

void ChooseFrameTransport()
{
    if (qEnvironmentVariableIsSet(kNoSharedMemory)) {
        // Qt turns shared memory off at any value, even one that means the opposite.
        QByteArray value = qgetenv(kNoSharedMemory);
        if (value.isEmpty() || value == "0")
            qunsetenv(kNoSharedMemory);
        return;
    }
    // In the request itself, a frame's few changed pixels do not wait for the server's answer
    // before the next paint, as frames through shared memory do. Qt sends them that way soundly
    // only where a pixel takes 32 bits: with fewer it reads past the end of its image.
    if (WillUseX() && DisplayBitsPerPixel() == 32)
        qputenv(kNoSharedMemory, "1");
}

}
