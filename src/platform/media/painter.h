#pragma once
// Painter: the display list drawn with cairo.
//
// The renderer rasterises each object's own drawing once through here (a
// vector layer, a text field) and composes the results on the GPU; a masked
// subtree is flattened here whole, so a mask of any shape and rotation clips
// exactly, whichever SDL renderer composes it. The same code paints a whole
// stage into an image, which keeps the two paths alike.
//
// Transforms are passed in full (object units to device pixels), so a mask
// that lives elsewhere in the tree is placed by its own transform.

#include <cairo.h>

#include <string>

#include "platform/scene/display_object.h"
#include "platform/scene/geometry.h"

namespace orv {

class TextField;

namespace painter {

void set_matrix(cairo_t* cr, const Affine& m);

// The object's own vector layer, with `alpha` applied to every paint.
void paint_graphics(cairo_t* cr, const Graphics& g, double alpha);
// The text of a field laid out in its box (clipped to it), password masked.
void paint_text(cairo_t* cr, const TextField& field, double alpha);
// Readies the text machinery (fontconfig's configuration and caches, the
// face's regular and bold styles) by drawing a line of it once off-screen. Safe
// on a thread of its own: start-up runs it while the window opens, so the
// first frame finds the fonts loaded.
void warm_up_text(const std::string& face);
// What the object itself draws: its vector layer, then its text if a field.
void paint_content(cairo_t* cr, const DisplayObject& o, double alpha);

// The object and its shown children, as the stage shows them, with masks.
// `to_device` maps the object's parent's units to device pixels; `alpha` is
// the parent's accumulated alpha. A hidden object or a mask paints nothing.
void paint_tree(cairo_t* cr, const DisplayObject& o, const Affine& parent_to_device, double alpha);
// As paint_tree for `o` itself even if it is a mask's target, ignoring its own
// alpha and visibility: the content of a flattened masked group.
void paint_masked_group(cairo_t* cr, const DisplayObject& o, const Affine& to_device);

}  // namespace painter

// Straight (not premultiplied) ARGB pixels from cairo's premultiplied ones,
// in place, for renderers that blend straight alpha.
void unpremultiply(unsigned char* data, int width, int height, int stride);

}  // namespace orv
