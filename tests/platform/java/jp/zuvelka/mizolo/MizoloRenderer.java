package jp.zuvelka.mizolo;

// Stands in for the activity's renderer: whenever its drawing surface is created (when the
// app starts, and again each time the graphics context was lost and made anew) it hands the
// surface's size in pixels to the native core, which the class loads first as the app does.
public class MizoloRenderer {
    static {
        System.loadLibrary("mirumoko");
    }

    private final int screenWidth;
    private final int screenHeight;

    public MizoloRenderer(int screenWidth, int screenHeight) {
        this.screenWidth = screenWidth;
        this.screenHeight = screenHeight;
    }

    public void onSurfaceCreated() {
        nativeInit(screenWidth, screenHeight);
    }

    private static native void nativeInit(int width, int height);
}
