/*
 * Jiya's filter is a single pass through the colour cube Jiya/jiya_clut.png that takes the cube's
 * alpha too; it ignores the dark regions and the parameter.
 */
#include "filters/jiyafilter.h"

int JiyaFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::CubeWholePixel, "Jiya/jiya_clut.png"},
                       });
}

int JiyaFilter::filterId() const
{
    return 68;
}

QString JiyaFilter::name() const
{
    return QStringLiteral("Jiya");
}

QString JiyaFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Jiya/thumbnail.png");
}
