// The decimal point of the environment's numeric locale under node, for
// EnvironmentDecimalSeparatorNode.cpp: written into the buffer in UTF-8, empty for none, as in a
// page's worker, which has no environment.
mergeInto(LibraryManager.library, {
    EnvironmentDecimalPoint: function (buffer, size) {
        if (typeof process == 'undefined' || !process.env)
            return;
        const environment = process.env;
        const name = environment.LC_ALL || environment.LC_NUMERIC || environment.LANG || 'C';
        // language[_territory][.codeset][@modifier]; C, POSIX and paths name no language.
        const parts = /^([a-zA-Z]{2,3})(?:_([a-zA-Z]{2}|[0-9]{3}))?(?:\.([^@]*))?(?:@.*)?$/.exec(name);
        if (!parts)
            return;
        const tag = parts[1] + (parts[2] ? '-' + parts[2] : '');
        let point;
        try {
            if (Intl.NumberFormat.supportedLocalesOf(tag).length == 0)
                return;
            point = new Intl.NumberFormat(tag).formatToParts(0.5).find((part) => part.type == 'decimal').value;
        } catch (error) {
            return; // no ICU, or a tag it does not take
        }
        // The native build reads a locale's text as UTF-8: of another character set only ASCII
        // reads alike.
        const codeset = (parts[3] || 'UTF-8').toLowerCase().replace(/[^a-z0-9]/g, '');
        if (codeset != 'utf8' && /[^\x00-\x7f]/.test(point))
            return;
        stringToUTF8(point, buffer, size);
    },
});
