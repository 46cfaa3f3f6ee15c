/*
 * Butumo filter: the copied source passes a colour cube, a burn with a picture matched to the
 * image (butumo_burn_blend_1024.png for a 1024-pixel-square final, butumo_burn_blend_preview.png
 * for a preview), then a whole-pixel cube.
 */
#include "filters/butumofilter.h"

int ButumoFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::Cube, "Butumo/butumo_clut_before.png"},
                           {PictureStep::Burn, "Butumo/butumo_burn_blend_", ".png"},
                           {PictureStep::CubeWholePixel, "Butumo/butumo_clut_after.png"},
                       });
}

int ButumoFilter::filterId() const
{
    return 62;
}

QString ButumoFilter::name() const
{
    return QStringLiteral("Butumo");
}

QString ButumoFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Butumo/thumbnail.png");
}
