/*
 * Describes the Theel filter: its pixels go through applyRecipe with a single whole-pixel cube
 * step, and applyToPixels returns applyRecipe's result.
 */
#include "filters/theelfilter.h"

int TheelFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::CubeWholePixel, "Theel/theel_clut.png"},
                       });
}

int TheelFilter::filterId() const
{
    // ThumbnailStore::idOf combines this with a run number to key the filter's thumbnail.
    return 63;
}

QString TheelFilter::name() const
{
    return QStringLiteral("Theel");
}

QString TheelFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Theel/thumbnail.png");
}
