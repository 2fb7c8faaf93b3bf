// Whether standard output was closed when node started, for StandardStreamsNode.cpp. Node opens
// /dev/null in place of a closed standard stream before it runs a script, and read-write, where
// a shell opens it write-only for >/dev/null: what Linux's /proc tells of the descriptor is all
// that is left.
mergeInto(LibraryManager.library, {
    StandardOutputWasClosed: function () {
        try {
            const fs = require('fs');
            const info = /^flags:\s*([0-7]+)$/m.exec(fs.readFileSync('/proc/self/fdinfo/1', 'latin1'));
            const out = fs.fstatSync(1);
            const readWrite = 2;
            return info !== null && (parseInt(info[1], 8) & 3) == readWrite && out.isCharacterDevice() &&
                out.rdev == fs.statSync('/dev/null').rdev;
        } catch (error) {
            return false; // not node, or no /proc
        }
    },
});
