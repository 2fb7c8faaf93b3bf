// What the single file carries gzipped, in base64, after its entries: the rest of the page's
// script and the engine. The fewer bytes the browser reads before the page's start, the sooner
// it starts.
export function unpacked(id) {
    const binary = atob(document.getElementById(id).textContent);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++)
        bytes[i] = binary.charCodeAt(i);
    return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
}
