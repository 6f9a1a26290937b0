#pragma once

#include "sSkin.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// Holds the skin settings of a form. The skin's style and palette go to the
// whole application, so every widget in it wears the skin, stock or ours.
class TsSkinManager : public QObject {
    Q_OBJECT
public:
    explicit TsSkinManager(QWidget* owner);

    bool active() const { return active_; }
    const QString& skinName() const { return skinName_; }
    const QString& skinDirectory() const { return skinDirectory_; }
    const QStringList& internalSkins() const { return internalSkins_; }
    bool extendedBorders() const { return extendedBorders_; }
    const TsSkin& skin() const { return *skin_; }

    // The installed face that stands for the face a layout asks for. Resolved
    // here once, so the toolkit never searches its fallbacks for a missing face.
    QString fontFamily(const QString& face) const { return skin_->fontFamily(face); }

    // Makes the application wear this manager's skin again, should another
    // style have been set since it was made; the owner form and any other
    // window (such as a message box) then show it.
    void apply() const;

private:
    bool active_ = true;
    QString skinName_ = QStringLiteral("TV-b");
    QString skinDirectory_ = QStringLiteral("c:\\Skins");
    QStringList internalSkins_{QStringLiteral("TV-b (internal)")};
    bool extendedBorders_ = true;
    std::shared_ptr<const TsSkin> skin_;
};
