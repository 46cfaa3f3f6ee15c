/*
 * Autumn filter: the source is copied, then recoloured in place through one 512 x 512 colour-cube
 * picture, Autumn/autumn_clut.jpg, with the whole-pixel option set; the regions and param are
 * unused.
 */
#include "filters/autumnfilter.h"

int AutumnFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::CubeWholePixel, "Autumn/autumn_clut.jpg"},
                       });
}

int AutumnFilter::filterId() const
{
    return 76;
}

QString AutumnFilter::name() const
{
    return QStringLiteral("Autumn");
}

QString AutumnFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Autumn/thumbnail.png");
}
