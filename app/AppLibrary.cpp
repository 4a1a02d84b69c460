// The hog executable's code lives in this library so that tests drive it directly.
