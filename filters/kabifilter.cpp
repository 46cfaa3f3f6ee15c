/*
 * Kabi's filter runs four steps in order. First a colour cube that keeps alpha, then vignette and
 * white-fill overlays picked by preview or side, then a second cube that sets alpha as well. The
 * dark regions and the parameter are ignored.
 */
#include "filters/kabifilter.h"

int KabiFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::Cube, "Kabi/kabi_clut_before.jpg"},
                           {PictureStep::Overlay, "Kabi/kabi_blend_vignette_", ".png"},
                           {PictureStep::Overlay, "Kabi/kabi_blend_whitefill_", ".png"},
                           {PictureStep::CubeWholePixel, "Kabi/kabi_clut_after.jpg"},
                       });
}

int KabiFilter::filterId() const
{
    return 73;
}

QString KabiFilter::name() const
{
    return QStringLiteral("Kabi");
}

QString KabiFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Kabi/thumbnail.png");
}
