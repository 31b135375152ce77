; scanlyr.asm: SCANLYR.COM, a test-only resident layer below the monitor that opens and
; closes the program file of every load-and-execute (4B00h) through INT 21h under its
; own PSP, switching to it and back with function 50h as a well-behaved resident
; program does, before passing the exec on: calls of another process that come between
; the exec and the new program's first call, also when the exec then fails. Installed,
; it writes its PSP to standard output and closes that handle.
%include "testprog.inc"
%include "resident.inc"

old_int21       dd 0
own_psp         dw 0
caller_psp      dw 0

hook:
        cmp ax, 4B00h
        jne .pass
        push ax
        push bx
        mov ah, 62h
        int 21h
        mov [cs:caller_psp], bx
        mov bx, [cs:own_psp]
        mov ah, 50h
        int 21h
        mov ax, 3D00h
        int 21h
        jc .scanned
        mov bx, ax
        mov ah, 3Eh
        int 21h
.scanned:
        mov bx, [cs:caller_psp]
        mov ah, 50h
        int 21h
        pop bx
        pop ax
.pass:
        jmp far [cs:old_int21]
resident_end:

main:
        mov [own_psp], cs
        mov si, tag
        call report_psp
        mov cx, [report_end]
        mov dx, report
        sub cx, dx
        mov bx, 1
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h
        hook_int21_and_stay_resident

tag             db "SCAN", 0
