/*
 * Describes the Wales filter: its pixels go through applyRecipe, with two Overlay steps between a
 * cube step at each end. applyToPixels returns applyRecipe's result, and its id, name and
 * thumbnail path identify it.
 */
#include "filters/walesfilter.h"

int WalesFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::Cube, "Wales/wales_clut_before.jpg"},
                           {PictureStep::Overlay, "Wales/wales_blend_vignette_", ".png"},
                           {PictureStep::Overlay, "Wales/wales_blend_whitefill_", ".png"},
                           {PictureStep::CubeWholePixel, "Wales/wales_clut_after.jpg"},
                       });
}

int WalesFilter::filterId() const
{
    return 71;
}

QString WalesFilter::name() const
{
    return QStringLiteral("Wales");
}

QString WalesFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Wales/thumbnail.png");
}
