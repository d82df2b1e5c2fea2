package jp.zuvelka.mizolo;

// Stands in for the activity's renderer: whenever its drawing surface is created (when the
// app starts, and again each time the graphics context was lost and made anew) it hands the
// surface's size in pixels to the native core, which the class loads first as the app does.
// Its frames, the activity's pause and resume, touches in surface pixels and keys go the same
// way.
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

    public void onDrawFrame() {
        nativeRender();
    }

    public void onPause() {
        nativeOnPause();
    }

    public void onResume() {
        nativeOnResume();
    }

    public void touchBegin(float x, float y) {
        nativeTouchesBegin(x, y);
    }

    public void touchMove(float x, float y) {
        nativeTouchesMove(x, y);
    }

    public void touchEnd(float x, float y) {
        nativeTouchesEnd(x, y);
    }

    public boolean keyDown(int keyCode) {
        return nativeKeyDown(keyCode);
    }

    private static native void nativeInit(int width, int height);
    private static native void nativeRender();
    private static native void nativeOnPause();
    private static native void nativeOnResume();
    private static native void nativeTouchesBegin(float x, float y);
    private static native void nativeTouchesMove(float x, float y);
    private static native void nativeTouchesEnd(float x, float y);
    private static native boolean nativeKeyDown(int keyCode);
}
