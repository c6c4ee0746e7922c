#pragma once

#include <QString>

class OutlineDetection;

// The outline detection module: a plugin of its own, loaded when it is first
// asked for, so that OpenCV and the libraries it brings cost the program's
// start nothing. A program run where it was built takes the module the build
// made beside it; an installed one, the module in the package's private library
// folder.
class DetectionModule
{
public:
    // The module's detector, loading it on the first call; nullptr where it
    // cannot be loaded, with the reason in errorString(). A module that failed
    // is tried again on the next call.
    static OutlineDetection *detector();
    static QString errorString();
    // Frees what the loaded module keeps between detections; loads nothing.
    static void release();

    // The folder the module is loaded from.
    static QString folder();
    // Takes the module from another folder from the next call of detector() on.
    static void setFolder(const QString &folder);
    // The module's file name, the same in every folder.
    static QString fileName();
};
