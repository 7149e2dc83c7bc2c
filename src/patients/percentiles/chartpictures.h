#pragma once
// The reference pictures of the percentile chart window: which picture a chart and a sex show,
// and the picture itself from the program's resources.
#include <QImage>
#include <QString>
#include <QStringList>

namespace chartpictures {

// The chart items in the order of the chart group.
const QStringList& ChartNames();
// The picture's name for a chart item (-1: none chosen gives "ures"); sex 1 takes the boys'
// variant, any other value the girls'. Charts without a sex variant ignore it.
QString PictureName(int chart, int sex);
// The resource path of a picture name.
QString PicturePath(const QString& name);
// The decoded picture; a null image when there is none by that name or it does not decode.
QImage LoadPicture(const QString& name);

inline const char* const kPictureMissing = "Nem találom a képet!";

}  // namespace chartpictures
