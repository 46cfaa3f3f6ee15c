/*
 * Describes the Surubu filter to the catalogue. Its pixels go through applyRecipe with the four
 * steps listed, and applyToPixels returns applyRecipe's result. Its id, name and thumbnail path
 * identify it in the strip.
 */
#include "filters/surubufilter.h"

int SurubuFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::CubeWholePixel, "Surubu/surubu_clut_before.png"},
                           {PictureStep::BurnWithAlpha, "Surubu/surubu_burn_blend_", ".png"},
                           {PictureStep::Multiply, "Surubu/surubu_multiply_blend_", ".png"},
                           {PictureStep::Opaque},
                       });
}

int SurubuFilter::filterId() const
{
    return 61;
}

QString SurubuFilter::name() const
{
    return QStringLiteral("Surubu");
}

QString SurubuFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Surubu/thumbnail.png");
}
