// The four figure pictures around the B-wiel, for the screen and for the
// printed pages: Baasje (the child who takes the lead, above the wheel),
// Tegen (the child who opposes, left), Verlegen (the shy child, below) and
// Mee (the child who goes along, right).
//
// Each picture is designed in the proportions it is shown at and then drawn
// stretched into the bitmap size the program keeps, so that it looks right
// when the program stretches it back into its box.

#include "assetgen.h"
#include "wheels/figures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace rlv::assetgen {

namespace {

using rlv::wheels::Figure;

const QColor kSkin{246, 206, 170};
const QColor kSkinShade{222, 170, 132};
const QColor kHair{112, 74, 46};
const QColor kTrousers{70, 88, 120};
const QColor kShoe{60, 52, 48};
const QColor kFace{74, 48, 40};
const QColor kBlush{236, 150, 140};
const QColor kGold{236, 186, 56};

// Shirt colours follow the wedge colours of the segments each figure stands at.
QColor shirtOf(Figure f)
{
    switch (f) {
    case Figure::Baasje: return QColor(66, 108, 206);   // leiden, winnen: blue
    case Figure::Tegen: return QColor(62, 168, 84);     // strijden, protesteren: green
    case Figure::Verlegen: return QColor(236, 196, 52); // terugtrekken, afwachten: yellow
    case Figure::Mee: return QColor(214, 72, 64);       // zorgen, volgen: red
    }
    return colors::teal;
}

enum class Mouth { Smile, Frown, Small, Open };

// A pose: angles in degrees from hanging straight down, positive towards +x.
struct Pose {
    qreal lean = 0;          // the torso, from upright
    qreal leftUpperArm = -12; // left and right as seen on the picture
    qreal leftLowerArm = -6;
    qreal rightUpperArm = 12;
    qreal rightLowerArm = 6;
    qreal leftThigh = -6;
    qreal leftShin = -4;
    qreal rightThigh = 6;
    qreal rightShin = 4;
    qreal headTilt = 0;      // degrees, positive turns the face down to +x
    qreal headDrop = 0;      // share of the head radius the head sinks between the shoulders
    qreal lookX = 0;         // where the eyes look, -1..1
    qreal lookY = 0;
    Mouth mouth = Mouth::Smile;
    bool blush = false;
    bool crown = false;
    bool fists = false;
};

QPointF along(QPointF from, qreal length, qreal degreesFromDown)
{
    const qreal a = qDegreesToRadians(degreesFromDown);
    return from + QPointF(std::sin(a) * length, std::cos(a) * length);
}

void limb(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& color, qreal width)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    p.setPen(roundPen(color.darker(135), width + width * 0.16));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(roundPen(color, width));
    p.drawPath(path);
}

void groundShadow(QPainter& p, QPointF at, qreal width)
{
    QRadialGradient shade(at, width / 2);
    shade.setColorAt(0, QColor(0, 0, 0, 46));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.save();
    p.translate(at);
    p.scale(1, 0.22);
    p.drawEllipse(QPointF(0, 0), width / 2, width / 2);
    p.restore();
}

// A child standing on `ground` with hips at x, `size` high from sole to crown.
void drawChild(QPainter& p, qreal x, qreal ground, qreal size, const Pose& pose, const QColor& shirt)
{
    const qreal limbW = size * 0.075;
    const qreal thigh = size * 0.23;
    const qreal shin = size * 0.22;
    const qreal torso = size * 0.30;
    const qreal upperArm = size * 0.15;
    const qreal lowerArm = size * 0.14;
    const qreal headR = size * 0.105;
    const QPointF hip(x, ground - thigh - shin - limbW * 0.5);

    groundShadow(p, QPointF(x, ground), size * 0.5);

    // Legs and shoes.
    const QPointF lKnee = along(hip + QPointF(-limbW * 0.45, 0), thigh, pose.leftThigh);
    const QPointF lFoot = along(lKnee, shin, pose.leftShin);
    const QPointF rKnee = along(hip + QPointF(limbW * 0.45, 0), thigh, pose.rightThigh);
    const QPointF rFoot = along(rKnee, shin, pose.rightShin);
    limb(p, hip + QPointF(-limbW * 0.45, 0), lKnee, lFoot, kTrousers, limbW * 1.1);
    limb(p, hip + QPointF(limbW * 0.45, 0), rKnee, rFoot, kTrousers, limbW * 1.1);
    p.setPen(Qt::NoPen);
    p.setBrush(kShoe);
    p.drawEllipse(QRectF(lFoot.x() - limbW * 1.05, lFoot.y() - limbW * 0.35, limbW * 1.4, limbW * 0.8));
    p.drawEllipse(QRectF(rFoot.x() - limbW * 0.35, rFoot.y() - limbW * 0.35, limbW * 1.4, limbW * 0.8));

    // Torso: a rounded shirt from the hips up to the shoulders.
    const QPointF shoulder = along(hip, torso, 180 - pose.lean); // upwards
    const QPointF lShoulder = shoulder + QPointF(-size * 0.085, size * 0.02);
    const QPointF rShoulder = shoulder + QPointF(size * 0.085, size * 0.02);
    QPainterPath body;
    body.moveTo(hip + QPointF(-size * 0.085, limbW * 0.4));
    body.lineTo(hip + QPointF(size * 0.085, limbW * 0.4));
    body.quadTo(rShoulder + QPointF(size * 0.03, size * 0.08), rShoulder + QPointF(0, -size * 0.01));
    body.quadTo(shoulder + QPointF(0, -size * 0.035), lShoulder + QPointF(0, -size * 0.01));
    body.quadTo(lShoulder + QPointF(-size * 0.03, size * 0.08), hip + QPointF(-size * 0.085, limbW * 0.4));
    body.closeSubpath();

    // Arms behind the shirt's outline but in front of the back.
    const QPointF lElbow = along(lShoulder, upperArm, pose.leftUpperArm);
    const QPointF lHand = along(lElbow, lowerArm, pose.leftLowerArm);
    const QPointF rElbow = along(rShoulder, upperArm, pose.rightUpperArm);
    const QPointF rHand = along(rElbow, lowerArm, pose.rightLowerArm);

    p.setPen(roundPen(shirt.darker(140), size * 0.012));
    p.setBrush(shirt);
    p.drawPath(body);
    limb(p, lShoulder, lElbow, lHand, shirt, limbW);
    limb(p, rShoulder, rElbow, rHand, shirt, limbW);
    p.setPen(roundPen(kSkinShade, size * 0.008));
    p.setBrush(kSkin);
    const qreal handR = limbW * (pose.fists ? 0.72 : 0.6);
    p.drawEllipse(lHand, handR, handR);
    p.drawEllipse(rHand, handR, handR);

    // Head.
    const QPointF headC = along(shoulder, headR * (1.15 - pose.headDrop), 180 - pose.lean * 0.6);
    p.save();
    p.translate(headC);
    p.rotate(-pose.headTilt);
    p.setPen(roundPen(kSkinShade, size * 0.01));
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(0, 0), headR, headR * 1.04);
    // Hair: a cap over the top of the head.
    QPainterPath hair;
    hair.moveTo(-headR * 1.02, -headR * 0.05);
    hair.cubicTo(-headR * 1.1, -headR * 1.35, headR * 1.1, -headR * 1.35, headR * 1.02, -headR * 0.05);
    hair.cubicTo(headR * 0.7, -headR * 0.55, -headR * 0.2, -headR * 0.75, -headR * 1.02, -headR * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(kHair);
    p.drawPath(hair);
    // Eyes and mouth.
    const QPointF look(pose.lookX * headR * 0.12, pose.lookY * headR * 0.12);
    p.setBrush(kFace);
    p.drawEllipse(QPointF(-headR * 0.36, headR * 0.05) + look, headR * 0.1, headR * 0.13);
    p.drawEllipse(QPointF(headR * 0.36, headR * 0.05) + look, headR * 0.1, headR * 0.13);
    if (pose.blush) {
        p.setBrush(kBlush);
        p.drawEllipse(QPointF(-headR * 0.58, headR * 0.42), headR * 0.18, headR * 0.1);
        p.drawEllipse(QPointF(headR * 0.58, headR * 0.42), headR * 0.18, headR * 0.1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(kFace, headR * 0.09));
    const QRectF mouthBox(-headR * 0.34, headR * 0.22, headR * 0.68, headR * 0.42);
    switch (pose.mouth) {
    case Mouth::Smile: p.drawArc(mouthBox, 200 * 16, 140 * 16); break;
    case Mouth::Frown: p.drawArc(mouthBox.translated(0, headR * 0.28), 25 * 16, 130 * 16); break;
    case Mouth::Small: p.drawLine(QPointF(-headR * 0.14, headR * 0.5), QPointF(headR * 0.14, headR * 0.5)); break;
    case Mouth::Open:
        p.setPen(Qt::NoPen);
        p.setBrush(kFace);
        p.drawEllipse(QPointF(0, headR * 0.48), headR * 0.17, headR * 0.15);
        break;
    }
    if (pose.crown) {
        QPainterPath crown;
        const qreal top = -headR * 1.05;
        crown.moveTo(-headR * 0.55, top);
        crown.lineTo(-headR * 0.62, top - headR * 0.55);
        crown.lineTo(-headR * 0.28, top - headR * 0.25);
        crown.lineTo(0, top - headR * 0.7);
        crown.lineTo(headR * 0.28, top - headR * 0.25);
        crown.lineTo(headR * 0.62, top - headR * 0.55);
        crown.lineTo(headR * 0.55, top);
        crown.closeSubpath();
        p.setPen(roundPen(kGold.darker(140), headR * 0.06));
        p.setBrush(kGold);
        p.drawPath(crown);
    }
    p.restore();
}

// Poses of the four figures.
Pose leaderPose()
{
    Pose pose;
    pose.leftUpperArm = -40; // hand on the hip
    pose.leftLowerArm = 40;
    pose.rightUpperArm = 150; // pointing up and ahead
    pose.rightLowerArm = 160;
    pose.leftThigh = -12;
    pose.leftShin = -10;
    pose.rightThigh = 12;
    pose.rightShin = 10;
    pose.lookX = 0.6;
    pose.lookY = -0.6;
    pose.crown = true;
    return pose;
}

Pose opposingPose()
{
    Pose pose;
    pose.lean = 10;
    pose.leftUpperArm = 75; // both fists pushed ahead
    pose.leftLowerArm = 105;
    pose.rightUpperArm = 95;
    pose.rightLowerArm = 95;
    pose.leftThigh = -22;
    pose.leftShin = -12;
    pose.rightThigh = 20;
    pose.rightShin = 6;
    pose.lookX = 1;
    pose.mouth = Mouth::Frown;
    pose.fists = true;
    return pose;
}

Pose shyPose()
{
    Pose pose;
    pose.lean = -4;
    pose.leftUpperArm = 22; // hands up before the mouth
    pose.leftLowerArm = 160;
    pose.rightUpperArm = -22;
    pose.rightLowerArm = -160;
    pose.leftThigh = 4;
    pose.leftShin = -8;
    pose.rightThigh = -4;
    pose.rightShin = 8;
    pose.headTilt = 14;
    pose.headDrop = 0.25;
    pose.lookX = -0.8;
    pose.lookY = 0.8;
    pose.mouth = Mouth::Small;
    pose.blush = true;
    return pose;
}

// A hand held out to one side, as far as the angles reach.
Pose followingPose(bool handToTheRight, qreal upperArm = 18, qreal lowerArm = 35)
{
    Pose pose;
    if (handToTheRight) {
        pose.rightUpperArm = upperArm;
        pose.rightLowerArm = lowerArm;
        pose.lookX = 0.7;
    } else {
        pose.leftUpperArm = -upperArm;
        pose.leftLowerArm = -lowerArm;
        pose.lookX = -0.7;
    }
    pose.leftThigh = -14;
    pose.rightThigh = 10;
    pose.rightShin = 2;
    return pose;
}

const QColor kOthers{150, 160, 176}; // the other children, kept quiet

// One picture, laid out on a design canvas of designSize.
void drawScene(QPainter& p, Figure f, QSizeF design, bool page)
{
    const qreal w = design.width();
    const qreal h = design.height();
    const QColor shirt = shirtOf(f);
    const qreal ground = h * 0.95;
    switch (f) {
    case Figure::Baasje:
        if (page) {
            Pose small = followingPose(false);
            small.lookX = -0.5;
            small.lookY = -0.8;
            drawChild(p, w * 0.16, ground - h * 0.04, h * 0.52, small, kOthers);
            drawChild(p, w * 0.83, ground - h * 0.04, h * 0.50, followingPose(true), kOthers);
            drawChild(p, w * 0.5, ground, h * 0.86, leaderPose(), shirt);
        } else {
            drawChild(p, w * 0.46, ground, h * 0.84, leaderPose(), shirt);
        }
        break;
    case Figure::Tegen:
        if (page) {
            Pose other = followingPose(false);
            other.mouth = Mouth::Open;
            other.lookX = -1;
            drawChild(p, w * 0.8, ground, h * 0.62, other, kOthers);
            drawChild(p, w * 0.34, ground, h * 0.84, opposingPose(), shirt);
        } else {
            Pose fistsUp = opposingPose(); // a narrow box: fists raised
            fistsUp.leftUpperArm = 45;
            fistsUp.leftLowerArm = 150;
            fistsUp.rightUpperArm = 60;
            fistsUp.rightLowerArm = 140;
            drawChild(p, w * 0.33, ground, h * 0.74, fistsUp, shirt);
        }
        break;
    case Figure::Verlegen:
        if (page) {
            drawChild(p, w * 0.62, ground - h * 0.12, h * 0.42, followingPose(true), kOthers);
            drawChild(p, w * 0.84, ground - h * 0.12, h * 0.40, followingPose(false), kOthers);
            drawChild(p, w * 0.24, ground, h * 0.66, shyPose(), shirt);
        } else {
            drawChild(p, w * 0.5, ground, h * 0.86, shyPose(), shirt);
        }
        break;
    case Figure::Mee:
        if (page) {
            drawChild(p, w * 0.2, ground, h * 0.8, followingPose(true, 20, 45), kOthers);
            Pose middle = followingPose(true, 20, 45);
            middle.leftUpperArm = -20; // both hands held
            middle.leftLowerArm = -45;
            drawChild(p, w * 0.5, ground, h * 0.76, middle, shirt);
            drawChild(p, w * 0.8, ground, h * 0.8, followingPose(false, 20, 45), kOthers);
        } else {
            drawChild(p, w * 0.3, ground, h * 0.78, followingPose(true, 15, 30), kOthers);
            drawChild(p, w * 0.7, ground, h * 0.72, followingPose(false, 15, 30), shirt);
        }
        break;
    }
}

QImage drawFigure(Figure f, QSize bitmap, QSizeF design, bool page)
{
    // Only the figure covers what it is drawn on.
    QImage image(bitmap, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(bitmap.width() / design.width(), bitmap.height() / design.height());
    drawScene(p, f, design, page);
    p.end();
    // Each pixel either belongs to the figure, opaque (its soft edge blended
    // with white paper), or lets the page show: a picture drawn again over
    // itself stays the same picture.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x]; // premultiplied
            const int a = qAlpha(c);
            line[x] = a < 128 ? qRgba(0, 0, 0, 0)
                              : qRgb(qRed(c) + 255 - a, qGreen(c) + 255 - a, qBlue(c) + 255 - a);
        }
    }
    return image;
}

// The boxes the pictures are shown in: on screen (in pixels at the usual
// scale) and on the two wheel pages (the average of their two boxes, twips).
QSizeF screenBox(Figure f)
{
    switch (f) {
    case Figure::Baasje: return {68, 115};
    case Figure::Tegen: return {70, 134};
    case Figure::Verlegen: return {73, 96};
    case Figure::Mee: return {89, 126};
    }
    return {1, 1};
}

QSizeF pageBox(Figure f)
{
    switch (f) {
    case Figure::Baasje: return {3200, 2400};   // 3400 × 2600 and 3000 × 2200
    case Figure::Tegen: return {3000, 2700};    // 3000 × 2900 and 3000 × 2500
    case Figure::Verlegen: return {3500, 3000}; // 4000 × 3800 and 3000 × 2200
    case Figure::Mee: return {3015, 2525};      // 3130 × 2650 and 2900 × 2400
    }
    return {1, 1};
}

} // namespace

QList<NamedImage> drawFigures()
{
    QList<NamedImage> out;
    for (const Figure f : rlv::wheels::allFigures) {
        out.append({rlv::wheels::screenFigureFile(f), drawFigure(f, rlv::wheels::screenFigureSize(f), screenBox(f), false)});
        out.append({rlv::wheels::pageFigureFile(f), drawFigure(f, rlv::wheels::pageFigureSize(f), pageBox(f), true)});
    }
    return out;
}

} // namespace rlv::assetgen
