package jp.zuvelka.mizolo;

// An activity whose methods do not match what the native core calls: the wrong argument or
// result types, or not there at all.
public class MizoloWithoutMethods {
    public static void doFunction(String name, int arg) {}

    public static long doIntFunction(String name, String arg) {
        return 7;
    }

    public static int doIntFunctionInt(String name, long n) {
        return 7;
    }

    public void doFunctionInt(String name, int n) {}
}
