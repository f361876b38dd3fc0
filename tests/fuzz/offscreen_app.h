// A fuzz target that lays out text needs a GUI application: one on Qt's
// offscreen platform, made before the first input. Include in one file of
// the target only.
#pragma once

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}
