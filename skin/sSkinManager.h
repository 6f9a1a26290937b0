#pragma once

#include "sSkin.h"

#include <QObject>
#include <QString>

// The skin settings of a form: which skin its windows wear, and whether they
// cast its shadow. The skin itself goes to the whole application once, at
// start-up (install), before any window exists; a form's manager reports it.
class TsSkinManager : public QObject {
    Q_OBJECT
public:
    explicit TsSkinManager(QObject* owner);

    // The skin the application wears.
    const TsSkin& skin() const;
    // The installed face that stands for the face a layout asks for.
    QString fontFamily(const QString& face) const { return skin().fontFamily(face); }

    // Makes the internal skin the application's look: its style and palette,
    // and the application's font in the layout's face (or the skin's stand-in
    // for it) at the given pixel size. Windows made afterwards wear it.
    static void install(const QString& face, int pixelSize);
};
