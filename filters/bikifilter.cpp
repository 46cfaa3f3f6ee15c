/*
 * Biki filter: the source is copied, then recoloured in place through one 512 x 512 colour-cube
 * picture, Biki/biki_clut.png, with the whole-pixel option set; the regions and param are unused.
 */
#include "filters/bikifilter.h"

int BikiFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::CubeWholePixel, "Biki/biki_clut.png"},
                       });
}

int BikiFilter::filterId() const
{
    return 70;
}

QString BikiFilter::name() const
{
    return QStringLiteral("Biki");
}

QString BikiFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Biki/thumbnail.png");
}
