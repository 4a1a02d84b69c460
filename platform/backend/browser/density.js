// The drawing buffer's density: the screen's, but at most two pixels per CSS pixel, and
// less while the host finds the frames missing their budget (Module.hogDensity, which it
// sets). A phone's third pixel per CSS pixel more than doubles what every frame fills,
// for detail the eye hardly sees at arm's length; the browser scales the canvas up to
// its CSS size. Everything that asks for the density (SDL sizing the canvas and mapping
// the pointer, the host's dots per inch) gets this one, so sizes and taps agree.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: "d",
  emscripten_get_device_pixel_ratio: function () {
    var screen = (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
    return Math.min(screen, 2.0, Module.hogDensity || 2.0);
  },
});
