package jp.zuvelka.mizolo;

import java.util.ArrayList;
import java.util.List;

// Stands in for the app's activity: remembers every call of the native core, answers with known
// numbers, and throws when asked to so the core's clean-up can be seen.
public class Mizolo {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String... parts) {
        calls.add(String.join("|", parts));
    }

    // The calls so far, oldest first; the record starts empty again.
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void doFunction(String name, String arg) {
        record("doFunction", name, arg);
        throwWhenAsked(name);
    }

    public static void doFunctionWithArg(String name, String a1, String a2, String a3, String a4) {
        record("doFunctionWithArg", name, a1, a2, a3, a4);
        throwWhenAsked(name);
    }

    public static int doIntFunction(String name, String arg) {
        record("doIntFunction", name, arg);
        throwWhenAsked(name);
        switch (name) {
            case "tapjoyIsAvailable":
                return 1;
            case "getTapJoyCoin":
                return 120;
            default:
                // The number of UTF-16 units Java received.
                return arg.length();
        }
    }

    public static int doIntFunctionInt(String name, int n) {
        record("doIntFunctionInt", name, Integer.toString(n));
        throwWhenAsked(name);
        return n * 2;
    }

    public static void doFunctionInt(String name, int n) {
        record("doFunctionInt", name, Integer.toString(n));
        throwWhenAsked(name);
    }

    private static void throwWhenAsked(String name) {
        if (name.equals("throw")) {
            throw new IllegalStateException("asked to throw");
        }
    }
}
