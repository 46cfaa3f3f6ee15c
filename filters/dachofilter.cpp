/*
 * Dacho filter: the source is copied, then recoloured in place through one 512 x 512 colour-cube
 * picture, Dacho/dacho_clut.png, with the whole-pixel option set; the regions and param are
 * unused.
 */
#include "filters/dachofilter.h"

int DachoFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::CubeWholePixel, "Dacho/dacho_clut.png"},
                       });
}

int DachoFilter::filterId() const
{
    return 67;
}

QString DachoFilter::name() const
{
    return QStringLiteral("Dacho");
}

QString DachoFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Dacho/thumbnail.png");
}
