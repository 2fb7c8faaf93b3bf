// The single file's first script, at the end of its body: the page's start, then, once the parser
// has the rest of the file, the rest of the page's script, which the file carries packed.
import './start.js';
import { unpacked } from './packed.js';

document.addEventListener('DOMContentLoaded', async () => {
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([await unpacked('tarvik-main')], { type: 'text/javascript' }));
    document.body.append(script);
});
